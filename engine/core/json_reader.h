#pragma once
// Reading fields, objects and scenes from JSON through the field declarations.
//
// An object:
//   {"name": "Tile", "id": "tile", "active": true, "layer": "Wall",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [2, 1, 2]}],
//    "children": [...]}
// or an instance of a template with overrides: {"template": "templates/tile.json", "name": ...}.
// Rotations are Euler degrees [x, y, z] or a quaternion [x, y, z, w]. A reference names an
// object by its id: "@tile" (a component reference takes the first fitting component there).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/json_file.h"

namespace engine {

class Assets;
class GameObject;
class Scene;

// Thrown inside the readers, caught at their entry points and turned into an error text.
struct LoadError {
    std::string message;
};

// What one load shares across its objects: ids for references, references to settle.
struct LoadContext {
    Assets* assets = nullptr;
    struct Id {
        std::string id;
        Handle object;
        std::string path;  // of the object, for messages
    };
    std::vector<Id> ids;
    struct PendingRef {
        RefBase* ref;
        std::string id;
        const RefKind* kind;
        std::string where;
    };
    std::vector<PendingRef> pending;
    int depth = 0;  // of the object being read, its file's top-level objects being 1

    // Names the object at `path` by `id` within this load. Throws LoadError when another
    // object of the file has that id already.
    void addId(const std::string& id, Handle object, const std::string& path);
    void resolveRefs();  // throws LoadError
};

class JsonReader final : public FieldVisitor {
public:
    // `where` prefixes error messages (the object path and component).
    JsonReader(const Json& node, LoadContext& context, std::string where);

    unsigned skippedFlags() const override { return kFieldNoLoad; }
    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, std::int64_t& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, double& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, Vec2& value) override;
    void field(std::string_view name, Vec3& value) override;
    void field(std::string_view name, Vec4& value) override;
    void field(std::string_view name, Quat& value) override;
    void enumField(std::string_view name, int& value,
                   std::span<const std::string_view> names) override;
    void ref(std::string_view name, RefBase& ref, const RefKind& kind) override;
    void asset(std::string_view name, AssetRefBase& asset) override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    bool beginList(std::string_view name, size_t& count) override;
    void endList() override;
    void memberNames(std::vector<std::string>& names) override;
    void chooseKind(std::string_view name, size_t& index,
                    std::span<const ValueKind> kinds) override;
    void checkLimits(std::string_view name, double value, double min, double max) override;
    void reject(std::string_view member, const std::string& problem) override;

    // Marks keys the caller handled itself, then fails on any key no field took.
    void consume(std::string_view key);
    void finish();
    // Keys no field takes are passed over instead (a record written by a later version).
    void ignoreUnknownKeys() { ignoreUnknown_ = true; }

private:
    struct Frame {
        const Json* node;
        std::string path;
        size_t nextIndex = 0;
        std::vector<std::string> consumed;
    };
    const Json* take(std::string_view name, std::string& path);
    const Json* peek(std::string_view name) const;
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;
    template <int N>
    void readFloats(std::string_view name, float* out, const char* what);
    void checkUnknown(const Frame& frame) const;

    LoadContext& context_;
    std::string where_;
    std::vector<Frame> stack_;
    std::string lastPath_;  // of the last field found in the data, empty when it was absent
    bool ignoreUnknown_ = false;
};

// Reads a saved record (the save, the preferences) through its field declarations. Lenient
// about presence, strict about types: a member missing in the data keeps the record's value and
// one the record does not declare is passed over, while a value of the wrong type or out of
// range fails the whole read with its path ("inventory.keys[2].type: expected ..."). The
// record may be half read then: read into a fresh one and keep it only on success.
bool readSavedRecord(const Json& json, const std::function<void(FieldVisitor&)>& visitFields,
                     std::string& error);

// Builds an object and its children from JSON under `parent`, inactive until activated by the
// caller. Throws LoadError.
GameObject& readObject(const Json& json, Scene& scene, GameObject* parent, LoadContext& context,
                       const std::string& parentPath);

// Loads the scene file's objects ({"objects": [...]}) into the scene and activates them in
// order. On error nothing of the file stays in the scene.
bool loadSceneFile(Scene& scene, const std::string& path, std::string& error);

}  // namespace engine
