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
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/content_folder.h"
#include "engine/core/json_fwd.h"
#include "engine/core/log.h"

namespace engine {

class FieldVisitor;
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

// Why `path` cannot name a file of the content folder, or empty: an absolute path, or one that
// climbs out of the folder through "..", is refused before anything is opened.
std::string contentPathProblem(std::string_view path);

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

    // Every cached asset of type T.
    template <class T>
    std::vector<std::shared_ptr<const T>> allCached() const {
        std::vector<std::shared_ptr<const T>> found;
        for (const auto& [key, asset] : cache_)
            if (key.second == typeid(T)) found.push_back(std::static_pointer_cast<const T>(asset));
        return found;
    }

    // Forgets every cached asset (those still in use stay alive with their users).
    void clear() { cache_.clear(); }
    // Another content folder; the cache is dropped.
    void setRoot(std::filesystem::path root);

private:
    using Key = std::pair<std::string, std::type_index>;
    // How to make and fill a record type without knowing it here, so that the JSON reading
    // stays in one source.
    struct RecordType {
        std::shared_ptr<void> (*make)();
        void (*visitFields)(void* record, FieldVisitor& v);
    };
    // Loads and caches the file as `type`: a template when `record` is null, else that record.
    std::shared_ptr<const void> load(std::string_view path, std::type_index type,
                                     const RecordType* record, std::string& error);
    std::shared_ptr<const void> cached(const Key& key) const;
    // "<path>: <why>", saying where the file was looked for when it is not there.
    std::string loadError(std::string_view path, const std::string& why) const;
    bool beginLoading(const Key& key, std::string& error);
    void endLoading(const Key& key);

    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::set<Key> loading_;
};

template <class T>
std::shared_ptr<const T> Assets::tryLoad(std::string_view path, std::string& error) {
    if constexpr (std::is_same_v<T, Template>) {
        return std::static_pointer_cast<const T>(load(path, typeid(T), nullptr, error));
    } else {
        static_assert(
            requires(T & record, FieldVisitor & v) { record.visitFields(v); },
            "an asset is a template or a record with visitFields");
        static constexpr RecordType type{
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            [](void* record, FieldVisitor& v) { static_cast<T*>(record)->visitFields(v); }};
        return std::static_pointer_cast<const T>(load(path, typeid(T), &type, error));
    }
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
