#include "engine/platform/safe_area.h"

namespace engine {
namespace {

std::optional<SafeAreaInsets>& simulated() {
    static std::optional<SafeAreaInsets> insets;
    return insets;
}

}  // namespace

SafeAreaInsets safeAreaInsets() {
    // SDL 2 reports no insets on the platforms we build for: the screen is all safe there.
    return simulated().value_or(SafeAreaInsets{});
}

void simulateSafeArea(std::optional<SafeAreaInsets> insets) {
    simulated() = insets;
}

}  // namespace engine
