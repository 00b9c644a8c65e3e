#pragma once
// Where the game's content (configuration, templates, scenes, sounds) is found.
//
// In this order: the folder the application was given (`--content-dir`), $DEFLECT_CONTENT_DIR,
// then beside the executable: <exe dir>/content (a build or a copied folder),
// <exe dir>/../content, <exe dir>/../share/deflect/content (an install), and last the content
// folder of the source tree the build was made from. The working directory is never looked at,
// so a content/ folder where the player happens to stand cannot shadow the game's own.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentFolder {
    std::filesystem::path path;  // empty when no folder was found
    // "--content-dir", "DEFLECT_CONTENT_DIR", "beside the executable" or "in the source tree
    // of this build"
    std::string how;
    // Every place looked at, in order; the last one is `path` when one was found.
    std::vector<std::filesystem::path> looked;
};

// A folder given by option or environment is taken as it is, even when it is missing (the
// caller says so); the places beside the executable count only when they are folders.
ContentFolder findContentFolder();

// The folder the application was given; empty goes back to looking. Assets made from then on
// (a scene's own among them) read from it.
void setContentDir(const std::filesystem::path& folder);

// findContentFolder()'s folder; when there is none, the first place looked at, so that loads
// fail naming it rather than reading whatever is in the working directory.
std::filesystem::path defaultContentDir();

}  // namespace engine
