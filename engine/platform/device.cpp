/*
 * Reports the platform and the kind of build, both fixed by macros at compile time, and names
 * platforms from a table.
 */
#include "engine/platform/device.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value without a check, so the order must match RuntimePlatform.
constexpr std::array<std::string_view, 5> kPlatformNames = {"LinuxPlayer", "WindowsPlayer",
                                                            "OSXPlayer", "Android", "IPhonePlayer"};

}  // namespace

std::span<const std::string_view> enumNames(RuntimePlatform) {
    return kPlatformNames;
}

std::string_view platformName(RuntimePlatform platform) {
    return kPlatformNames[size_t(platform)];
}

RuntimePlatform runtimePlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    // Tested before plain __APPLE__, which iOS builds define too and which would report them as
    // OSXPlayer.
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    // Also the answer for any target not tested above, a browser build included.
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool isDevelopmentBuild() {
#if DEFLECT_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

std::string_view defaultDebugPassword() {
#if DEFLECT_DEVELOPMENT_BUILD
    return "zuvo";
#else
    return "";
#endif
}

}  // namespace engine
