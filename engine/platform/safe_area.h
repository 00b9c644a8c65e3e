#pragma once
// The safe area: the part of the screen clear of notches, rounded corners and system bars, as
// insets in pixels from each edge. A desktop has none, unless one is simulated (the app's
// --safe-area option), so that layouts can be checked against a phone's.
#include <optional>

namespace engine {

struct SafeAreaInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

// The platform's insets, or the simulated ones.
SafeAreaInsets safeAreaInsets();
// Replaces the platform's insets until reset with nullopt; process-wide, like the screen.
void simulateSafeArea(std::optional<SafeAreaInsets> insets);

}  // namespace engine
