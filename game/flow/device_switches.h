#pragma once
// The running haptics and audio switches, which the player's settings turn on and off.
// Connection point: the haptics service's global switch (VibrationManager::Enabled) and the
// audio service's sound effects and music (AudioManager SetSFXEnabled and SetMusicEnabled, the
// settings' `audioManager`) take these over once toolkit/device has them; until then the
// switches are kept here.
namespace game {

struct DeviceSwitches {
    bool vibrationEnabled = true;
    bool audioEnabled = true;
};

// Process-wide, as the haptics switch is.
DeviceSwitches& deviceSwitches();

}  // namespace game
