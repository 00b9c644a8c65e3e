#pragma once
// Assets: configuration records and templates, JSON files under the content folder, loaded by
// path, cached and shared read-only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/asset_ref.h"
#include "engine/core/content_folder.h"
#include "engine/core/fields.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace engine {

class GameObject;
class Scene;

// An inactive hierarchy that instantiate() copies under a parent.
class Template {
public:
    Template();
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    GameObject& root() const { return *root_; }
    const std::string& path() const { return path_; }

private:
    friend class Assets;
    friend bool loadTemplateInto(Template&, Assets&, const std::string&, const Json&, std::string&);
    std::unique_ptr<Scene> scene_;
    GameObject* holder_ = nullptr;  // inactive, so nothing in the template ever runs
    GameObject* root_ = nullptr;
    std::string path_;
};

bool loadTemplateInto(Template& t, Assets& assets, const std::string& path, const Json& json,
                      std::string& error);
// Reads a record's fields from JSON; the error names the field path.
bool readRecord(const Json& json, Assets& assets,
                const std::function<void(FieldVisitor&)>& visitFields, std::string& error);

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path resolvePath(std::string_view path) const;

    // Null (and one error line naming the file, the object and the field) when it fails.
    template <class T>
    std::shared_ptr<const T> load(std::string_view path) {
        std::string error;
        auto asset = tryLoad<T>(path, error);
        if (!asset) log::error(error);
        return asset;
    }
    template <class T>
    std::shared_ptr<const T> tryLoad(std::string_view path, std::string& error);

    // Assets read by other means than JSON (sounds), cached with the rest under their path.
    template <class T>
    std::shared_ptr<const T> findCached(std::string_view path) const {
        return std::static_pointer_cast<const T>(cached({std::string(path), typeid(T)}));
    }
    template <class T>
    void addCached(std::string_view path, std::shared_ptr<const T> asset) {
        cache_[{std::string(path), typeid(T)}] = std::move(asset);
    }

    // Forgets every cached asset (those still in use stay alive with their users).
    void clear() { cache_.clear(); }
    // Another content folder; the cache is dropped.
    void setRoot(std::filesystem::path root);

private:
    using Key = std::pair<std::string, std::type_index>;
    std::shared_ptr<const void> cached(const Key& key) const;
    // "<path>: <why>", saying where the file was looked for when it is not there.
    std::string loadError(std::string_view path, const std::string& why) const;
    bool beginLoading(const Key& key, std::string& error);
    void endLoading(const Key& key);

    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::set<Key> loading_;
};

// The assets of the content folder (see content_folder.h).
Assets& defaultAssets();

template <class T>
std::shared_ptr<const T> Assets::tryLoad(std::string_view path, std::string& error) {
    const Key key{std::string(path), typeid(T)};
    if (auto hit = cached(key)) return std::static_pointer_cast<const T>(hit);
    if (!beginLoading(key, error)) return nullptr;
    std::string parseError;
    auto json = readJsonFile(resolvePath(path), parseError);
    std::shared_ptr<T> asset;
    if (!json) {
        error = loadError(path, parseError);
    } else {
        asset = std::make_shared<T>();
        bool ok;
        if constexpr (std::is_same_v<T, Template>) {
            ok = loadTemplateInto(*asset, *this, key.first, *json, error);
        } else {
            static_assert(Record<T>, "an asset is a template or a record with visitFields");
            ok = readRecord(
                *json, *this, [&](FieldVisitor& v) { asset->visitFields(v); }, error);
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

template <class T>
bool AssetRef<T>::resolve(Assets& assets, const std::string& path, std::string& error) {
    path_ = path;
    asset_.reset();
    if (path.empty()) return true;
    asset_ = assets.tryLoad<T>(path, error);
    return asset_ != nullptr;
}

}  // namespace engine
