#pragma once
// What the program runs on: the platform identifier and whether this is a development build.
#include <span>
#include <string_view>

namespace engine {

// Named in configuration (a rating address per platform, for example) by these names.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

std::span<const std::string_view> enumNames(RuntimePlatform);
std::string_view platformName(RuntimePlatform platform);

// The platform this program was built for.
RuntimePlatform runtimePlatform();

// The "editor test": true in development builds, which offer what a player never sees
// (the restart key, debug panels, saving tool data). Builds configured with
// -DDEFLECT_DEVELOPMENT_BUILD=OFF, those that ship, answer false.
bool isDevelopmentBuild();

// The password of the hidden debug tools when the content sets none: "zuvo" in a development
// build; empty in one that ships, which then holds no password of its own.
std::string_view defaultDebugPassword();

}  // namespace engine
