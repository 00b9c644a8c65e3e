/*
 * Deletes the save file and the preference store in two passes: the first only looks for
 * obstacles, the second deletes. An empty error string means success throughout, and describeReset
 * tells a full, refused or partial reset from the error and the removed names alone.
 */
#include "app/reset_progress.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "game/flow/shell/saved_data_controller.h"
#include "toolkit/core/persitant_data_utils.h"

namespace deflect::app {
namespace {

// Why `file` could not be deleted, or empty (also when it is not there).
std::string whyNotRemovable(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (!std::filesystem::exists(status)) return "";
    const auto cannot = [&](const char* why) {
        return "cannot delete " + file.string() + ": " + why;
    };
    if (std::filesystem::is_directory(status)) return cannot(std::strerror(EISDIR));
    // Deleting a name needs write and search permission on its folder, not on the file. A bare
    // file name has no parent path, so the current folder is checked instead.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return cannot(std::strerror(errno));
    return "";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

ResetResult resetProgress() {
    const std::filesystem::path files[] = {
        toolkit::PersitantDataUtils::GetFullPersitantPath(game::kSaveFileName),
        engine::preferencesFile()};
    ResetResult result;
    for (const auto& file : files) {
        result.error = whyNotRemovable(file);
        if (!result.error.empty()) return result;
    }
    // If the save file goes and the preferences then fail, removed holds one name and the reset is
    // described as partial; if the save file itself fails, removed is empty and the text says
    // nothing was removed.
    for (const auto& file : files) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
        if (!engine::deleteFile(file, result.error)) return result;
        result.removed.push_back(file.filename().string());
    }
    return result;
}

std::string describeReset(const ResetResult& result, const std::string& dataDir) {
    if (result.error.empty())
        return "progress reset in " + dataDir +
               (result.removed.empty() ? " (there was nothing to remove)"
                                       : " (removed " + joined(result.removed) + ")");
    if (result.removed.empty()) return "progress not reset, nothing removed: " + result.error;
    return "progress partly reset: removed " + joined(result.removed) + ", but " + result.error;
}

}  // namespace deflect::app
