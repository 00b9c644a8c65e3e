#pragma once

namespace toolkit {

// Registers the toolkit's device components (AudioManager, SFXInstance, VibrationManager).
void registerToolkitDeviceTypes();

}  // namespace toolkit
