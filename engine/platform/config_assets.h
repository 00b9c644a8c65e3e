#pragma once
// Configuration assets by name: "Version" is config/Version.json in the content folder, loaded
// and cached by Assets like any record.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/assets.h"

namespace engine {

inline std::string configAssetPath(std::string_view name) {
    return "config/" + std::string(name) + ".json";
}

// Null, and one error line naming the file and the fault, when it is missing or malformed.
template <class T>
std::shared_ptr<const T> loadConfig(std::string_view name, Assets& assets) {
    return assets.load<T>(configAssetPath(name));
}

}  // namespace engine
