/*
 * Chooses the data and cache folders from the environment and builds file paths under the data
 * folder. The run's folder sits in one function-local static, which the first dataFolder() call
 * fills with the default if setDataFolder() has not; paths built earlier do not follow a later
 * change.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path>& chosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

DataFolder defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return {std::filesystem::path(xdg) / "deflect", DataFolderSource::XdgDataHome};
    if (const char* home = std::getenv("HOME"); home && *home)
        return {std::filesystem::path(home) / ".local/share/deflect", DataFolderSource::Home};
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    return {(ec ? std::filesystem::path(".") : here) / ".deflect",
            DataFolderSource::WorkingDirectory};
}

void setDataFolder(const std::filesystem::path& folder) {
    chosenFolder() = folder;
}

const std::filesystem::path& dataFolder() {
    auto& folder = chosenFolder();
    if (!folder) folder = defaultDataFolder().path;
    return *folder;
}

std::filesystem::path defaultCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "deflect";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache/deflect";
    // Follows the default data folder, not one given to setDataFolder().
    return defaultDataFolder().path / "cache";
}

// An absolute name replaces the folder altogether, because of how path's / operator works, so
// names must be relative.
std::filesystem::path dataFilePath(std::string_view name) {
    return dataFolder() / std::filesystem::path(name);
}

}  // namespace engine
