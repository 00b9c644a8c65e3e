#include "engine/core/assets.h"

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

std::string Assets::loadError(std::string_view path, const std::string& why) const {
    std::string error = std::string(path) + ": " + why;
    std::error_code ec;
    if (!std::filesystem::exists(resolvePath(path), ec))
        error += " (looked in " + root_.string() + ")";
    return error;
}

void Assets::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    clear();
}

Assets& defaultAssets() {
    // Process-wide on purpose: the content folder of scenes made without Assets of their own.
    static Assets assets(defaultContentDir());
    return assets;
}

}  // namespace engine
