#pragma once
// The app's persistent data folder: saves, preferences and the log.
//
// By default it follows the XDG base directories: $XDG_DATA_HOME/deflect, else
// ~/.local/share/deflect; with neither HOME nor XDG_DATA_HOME set it falls back to .deflect in
// the working directory (as an absolute path, so that it can be named). The application sets
// the folder of the run once at start (`--data-dir` or the default); the rest of the program
// reaches its files through dataFilePath().
#include <filesystem>
#include <string_view>

namespace engine {

enum class DataFolderSource { XdgDataHome, Home, WorkingDirectory };

struct DataFolder {
    std::filesystem::path path;
    DataFolderSource source = DataFolderSource::XdgDataHome;
};

// From the environment, as above. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
DataFolder defaultDataFolder();

// The folder of this run (process-wide: there is one per program). Until set, the default.
void setDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& dataFolder();

// `name` (a file name or a relative path) inside the data folder.
std::filesystem::path dataFilePath(std::string_view name);

// Where files that can be made again go (synthesised sounds): $XDG_CACHE_HOME/deflect, else
// ~/.cache/deflect, else "cache" in the default data folder.
std::filesystem::path defaultCacheFolder();

}  // namespace engine
