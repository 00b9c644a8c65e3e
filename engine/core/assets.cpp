#include "engine/core/assets.h"

#include "engine/core/json_file.h"
#include "engine/core/scene.h"

namespace engine {

std::string contentPathProblem(std::string_view path) {
    const std::filesystem::path relative(path);
    if (relative.has_root_path()) return "not a path inside the content folder";
    const std::filesystem::path normal = relative.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return "leaves the content folder";
    return "";
}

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

std::shared_ptr<const void> Assets::load(std::string_view path, std::type_index type,
                                         const RecordType* record, std::string& error) {
    const Key key{std::string(path), type};
    if (auto hit = cached(key)) return hit;
    if (!beginLoading(key, error)) return nullptr;
    std::string parseError = contentPathProblem(path);
    std::optional<Json> json;
    if (parseError.empty()) json = readJsonFile(resolvePath(path), parseError);
    std::shared_ptr<void> asset;
    if (!json) {
        error = loadError(path, parseError);
    } else {
        bool ok;
        if (!record) {
            auto templ = std::make_shared<Template>();
            ok = loadTemplateInto(*templ, *this, key.first, *json, error);
            asset = templ;
        } else {
            asset = record->make();
            ok = readRecord(
                *json, *this, [&](FieldVisitor& v) { record->visitFields(asset.get(), v); }, error);
        }
        if (!ok) {
            error = std::string(path) + ": " + error;
            asset.reset();
        }
    }
    endLoading(key);
    if (asset) cache_[key] = asset;
    return asset;
}

std::string Assets::loadError(std::string_view path, const std::string& why) const {
    std::string error = std::string(path) + ": " + why;
    std::error_code ec;
    if (contentPathProblem(path).empty() && !std::filesystem::exists(resolvePath(path), ec))
        error += " (looked in " + root_.string() + ")";
    return error;
}

void Assets::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    clear();
}

}  // namespace engine
