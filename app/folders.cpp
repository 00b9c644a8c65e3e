/*
 * Sets up the two folders of a run through the engine's shared settings. A data folder that cannot
 * be used costs only a warning and the run goes on, while missing content returns false with a
 * text for the user. In openDataFolder the log file is chosen before anything is logged, so the
 * messages about the folder itself can reach that file.
 */
#include "app/folders.h"

#include <filesystem>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "game/flow/shell/game_setup.h"

namespace deflect::app {

void openDataFolder(const Options& options) {
    const std::filesystem::path folder = options.dataDir;
    engine::setDataFolder(folder);
    // A question about the saved progress leaves the folder as it found it: no log file, no
    // probe, no tidying.
    if (options.printLevel) return;
    std::string why;
    const bool writable = engine::makeWritableFolder(folder, why);
    // The count is kept until the log file is set, then reported.
    const int stale = writable ? engine::removeStaleTemporaries(folder) : 0;
    const bool logged = writable && engine::log::setFile(folder / "deflect.log");
    if (!logged) engine::log::setFile({});  // no log of this run anywhere else
    if (stale > 0)
        engine::log::info("removed " + std::to_string(stale) +
                          " unfinished temporary file(s) from " + folder.string());
    if (options.dataDirFallback)
        engine::log::warning(
            "neither HOME nor XDG_DATA_HOME is set: progress, preferences and "
            "the log go to " +
            folder.string());
    // `logged` is false for an unwritable folder too, so `writable` is tested first and one
    // warning is given, not two.
    if (!writable)
        engine::log::warning("progress and the log cannot be saved in " + why +
                             "; playing on without them");
    else if (!logged)
        engine::log::warning("the log cannot be written in " + folder.string() +
                             "; playing on without it");
}

bool openContentFolder(const Options& options, std::string& error) {
    // findContentFolder() takes no argument, so the option has to be set before it.
    engine::setContentDir(options.contentDir);
    const engine::ContentFolder found = engine::findContentFolder();
    if (found.path.empty()) {
        error = "cannot find the game's content; looked in";
        for (size_t i = 0; i < found.looked.size(); ++i)
            error += (i ? ", " : " ") + found.looked[i].string();
        error += " (--content-dir DIR says where it is)";
        return false;
    }
    const std::string scene = game::GameOptions{}.scenePath;
    // With `ec` a file system error does not throw; it counts as a missing scene.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(found.path / scene, ec)) {
        error = "the game's content is not in " + found.path.string() + " (" + found.how +
                "): " + scene + " is missing";
        return false;
    }
    return true;
}

}  // namespace deflect::app
