/*
 * Searches again at every call and caches nothing, so a new given folder or environment value
 * counts from the next call. The search stops at the first hit and records each place tried in
 * `looked`, which supplies the fallback path when all of them miss.
 */
#include "engine/core/content_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// The program's --content-dir: one for the whole process, like its command line.
std::filesystem::path& givenFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path executableFolder() {
    char exe[4096];
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = 0;
    return std::filesystem::path(exe).parent_path();
}

}  // namespace

ContentFolder findContentFolder() {
    ContentFolder found;
    const auto take = [&](std::filesystem::path path, const char* how) {
        // Copied before `path` is moved from below, so the hit is the last entry.
        found.looked.push_back(path);
        found.path = std::move(path);
        found.how = how;
        return found;
    };
    if (!givenFolder().empty()) return take(givenFolder(), "--content-dir");
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("DEFLECT_CONTENT_DIR"); env && *env)
        return take(env, "DEFLECT_CONTENT_DIR");
    std::vector<std::pair<std::filesystem::path, const char*>> places;
    if (const auto exe = executableFolder(); !exe.empty()) {
        // From /opt/game/bin, "../content" becomes /opt/game/content.
        for (const char* relative : {"content", "../content", "../share/deflect/content"})
            places.emplace_back((exe / relative).lexically_normal(), "beside the executable");
    }
#ifdef DEFLECT_SOURCE_CONTENT_DIR
    places.emplace_back(DEFLECT_SOURCE_CONTENT_DIR, "in the source tree of this build");
#endif
    for (const auto& [place, how] : places) {
        // With `ec`, a place that cannot be examined counts as missing instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(place, ec)) return take(place, how);
        found.looked.push_back(place);
    }
    return found;
}

void setContentDir(const std::filesystem::path& folder) {
    givenFolder() = folder;
}

std::filesystem::path defaultContentDir() {
    const ContentFolder found = findContentFolder();
    if (!found.path.empty()) return found.path;
    return found.looked.empty() ? std::filesystem::path("content") : found.looked.front();
}

}  // namespace engine
