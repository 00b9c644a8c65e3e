#pragma once

namespace toolkit {

// Registers the toolkit's presentation components (FX, FXCamAnimator, FacingCamera,
// PlaceBetween, DisableOnStart).
void registerToolkitUiTypes();

}  // namespace toolkit
