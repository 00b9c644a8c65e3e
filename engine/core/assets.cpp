#include "engine/core/assets.h"

#include <unistd.h>
#include <cstdlib>

#include "engine/core/scene.h"

namespace engine {

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Assets::resolvePath(std::string_view path) const {
    return root_ / std::filesystem::path(path);
}

std::shared_ptr<const void> Assets::cached(const Key& key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : it->second;
}

bool Assets::beginLoading(const Key& key, std::string& error) {
    if (!loading_.insert(key).second) {
        error = key.first + ": refers to itself through its assets";
        return false;
    }
    return true;
}

void Assets::endLoading(const Key& key) {
    loading_.erase(key);
}

std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("DEFLECT_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return "content";
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        for (auto dir = std::filesystem::path(exe).parent_path(); !dir.empty();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
            if (dir == dir.root_path()) break;
        }
    }
    return "content";
}

Assets& defaultAssets() {
    // Process-wide on purpose: the content folder of scenes made without Assets of their own.
    static Assets assets(defaultContentDir());
    return assets;
}

}  // namespace engine
