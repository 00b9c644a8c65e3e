/*
 * Turns live objects and plain records into JSON by walking their declared fields with a visitor
 * that fills a tree of JSON values. For an object, a first pass over the hierarchy gives each
 * object an id, and a second writes fields, components and children recursively. That order lets a
 * reference name an object written later in the tree. A record goes through the same visitor
 * without an id table, so its references come out as null.
 */
#include "engine/core/json_writer.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/asset_ref.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Ids for the objects of the hierarchy being written: "o<n>" in hierarchy order.
struct IdTable {
    std::vector<std::pair<Handle, std::string>> ids;
    const std::string* find(Handle h) const {
        for (const auto& [handle, id] : ids)
            if (handle == h) return &id;
        // Null means the handle lies outside the written hierarchy, which ref() turns into a JSON
        // null.
        return nullptr;
    }
};

// The double whose shortest decimal is the float's own shortest decimal.
double shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

template <class J>
class JsonWriter final : public FieldVisitor {
public:
    JsonWriter(J& out, const IdTable* ids) : ids_(ids) { stack_.push_back(&out); }

    unsigned skippedFlags() const override { return kFieldNoSave; }
    void field(std::string_view n, bool& v) override { put(n, v); }
    void field(std::string_view n, int& v) override { put(n, v); }
    void field(std::string_view n, std::int64_t& v) override { put(n, v); }
    void field(std::string_view n, float& v) override { put(n, shortest(v)); }
    void field(std::string_view n, double& v) override { put(n, v); }
    void field(std::string_view n, std::string& v) override { put(n, v); }
    void field(std::string_view n, Vec2& v) override { put(n, floats({v.x, v.y})); }
    void field(std::string_view n, Vec3& v) override { put(n, floats({v.x, v.y, v.z})); }
    void field(std::string_view n, Vec4& v) override { put(n, floats({v.x, v.y, v.z, v.w})); }
    void field(std::string_view n, Quat& v) override { put(n, floats({v.x, v.y, v.z, v.w})); }
    // A value that has a name is written as that name, anything else as the number itself, so
    // nothing is lost. With names {"Default", "", "Wall"}, 2 becomes "Wall" while 1 and 7 stay
    // numbers.
    void enumField(std::string_view n, int& v, std::span<const std::string_view> names) override {
        if (v >= 0 && size_t(v) < names.size() && !names[size_t(v)].empty()) {
            put(n, std::string(names[size_t(v)]));
        } else {
            put(n, v);
        }
    }
    // A component is written as the id of the object that holds it, so which component it was is
    // not recorded. A null target fails both casts and leaves the default handle, which is not
    // expected in the table.
    void ref(std::string_view n, RefBase& r, const RefKind&) override {
        const EngineObject* target = r.target();
        Handle objectHandle;
        if (auto* o = dynamic_cast<const GameObject*>(target)) objectHandle = o->handle();
        if (auto* c = dynamic_cast<const Component*>(target))
            objectHandle = c->gameObject().handle();
        const std::string* id = ids_ ? ids_->find(objectHandle) : nullptr;
        put(n, id ? J("@" + *id) : J(nullptr));
    }
    void asset(std::string_view n, AssetRefBase& a) override {
        put(n, a.path().empty() ? J(nullptr) : J(a.path()));
    }
    bool beginRecord(std::string_view n) override { return open(n, J::object()); }
    void endRecord() override { stack_.pop_back(); }
    // The count is not needed: the list grows as its elements are visited, each through put() or
    // open().
    bool beginList(std::string_view n, size_t&) override { return open(n, J::array()); }
    void endList() override { stack_.pop_back(); }
    void memberNames(std::vector<std::string>&) override {}
    void chooseKind(std::string_view, size_t&, std::span<const ValueKind>) override {}

private:
    static J floats(std::initializer_list<float> values) {
        J list = J::array();
        for (float v : values) list.push_back(shortest(v));
        return list;
    }
    // Inside a list the name is ignored and the value appended; inside a record the name is the
    // key, and a repeated name overwrites the earlier value.
    void put(std::string_view name, J value) {
        J& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
        } else {
            top[std::string(name)] = std::move(value);
        }
    }
    // Adds an empty container to the current one and makes it current until the matching end call.
    // The stored pointer stays good because the parent is not touched while its child is open;
    // adding to the parent could move its elements, but by then the child has been popped.
    bool open(std::string_view name, J empty) {
        J& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(empty));
            stack_.push_back(&top.back());
        } else {
            J& slot = top[std::string(name)];
            slot = std::move(empty);
            stack_.push_back(&slot);
        }
        return true;
    }

    // Not owned, and null when a record is written.
    const IdTable* ids_;
    // Containers now open, the innermost last. The root from the constructor stays at the bottom,
    // so begin and end calls must balance.
    std::vector<J*> stack_;
};

// Numbers parents before their children: the root is "o0", its first child "o1", and that child's
// first child "o2".
void collectIds(const GameObject& o, IdTable& ids) {
    ids.ids.emplace_back(o.handle(), "o" + std::to_string(ids.ids.size()));
    for (size_t i = 0; i < o.childCount(); ++i) collectIds(o.child(i), ids);
}

Json writeOne(const GameObject& o, const IdTable& ids) {
    Json j = Json::object();
    ObjectFields own = o.fields();
    // The generated id is set on the local record, so it matches the "@" references in this
    // output. The lookup cannot be null as long as collectIds() has walked the same hierarchy.
    own.id = *ids.find(o.handle());
    JsonWriter<Json> ownWriter(j, &ids);
    own.visitFields(ownWriter);
    Json components = Json::array();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        Json cj = Json::object();
        cj["type"] = std::string(c->typeName());
        // Written just for a disabled component; an enabled one has no such key.
        if (!c->enabled()) cj["enabled"] = false;
        JsonWriter<Json> writer(cj, &ids);
        c->visitFields(writer);
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    if (o.childCount() > 0) {
        Json children = Json::array();
        for (size_t i = 0; i < o.childCount(); ++i) children.push_back(writeOne(o.child(i), ids));
        j["children"] = std::move(children);
    }
    return j;
}

}  // namespace

Json writeObject(const GameObject& object) {
    IdTable ids;
    collectIds(object, ids);
    return writeOne(object, ids);
}

OrderedJson writeRecord(const std::function<void(FieldVisitor&)>& visitFields) {
    OrderedJson out = OrderedJson::object();
    JsonWriter<OrderedJson> writer(out, nullptr);
    visitFields(writer);
    return out;
}

}  // namespace engine
