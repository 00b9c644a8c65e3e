/*
 * Fills records, components and whole object trees from JSON by acting as a field visitor.
 * JsonReader keeps a stack with one frame for each open record or list; take finds a value there
 * and notes it as consumed, an absent field keeps the value it had, and leftover keys are reported
 * when the frame is checked. Problems are thrown as LoadError with the path of the value, and the
 * bool-returning functions turn them into an error text. References are queued in the LoadContext
 * while objects are read and resolved afterwards, since an id may be declared later than it is
 * used.
 */
#include "engine/core/json_reader.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine {
namespace {

// Names the kind of a value for error messages; after the other tests, what remains is called an
// object.
std::string describe(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "a list";
    return "an object";
}

// Reading recurses once per level of children: a deeper hierarchy would exhaust the stack, and
// real content nests a handful of levels.
constexpr int kMaxObjectDepth = 64;

// Counts a level for as long as it lives, so the depth is also restored when a LoadError unwinds
// through readObject. Copying is disabled because a second destructor would count down twice.
struct DepthScope {
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int& depth_;
};

// Whole numbers print without a fraction, others as short as they stay readable.
std::string numberText(double value) {
    // The bound keeps the cast within long long. 3.0 gives "3", 0.25 gives "0.25", and 1e20 goes
    // to the second form as "1e+20".
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The path of `member` (a name or "[i]", or empty for the record itself) in the record at
// `record`: "inventory.keys[2]".
std::string memberPath(const std::string& record, std::string_view member) {
    // An empty member must be handled here, before front() is called on it below.
    if (record.empty() || member.empty()) return record + std::string(member);
    return record + (member.front() == '[' ? "" : ".") + std::string(member);
}

// Reads pairs of hex digits; alpha stays 255 when only six are given. "#FF8000" gives 255, 128, 0,
// 255, which is about (1, 0.5, 0, 1). The result is written only on success.
bool parseHexColor(const std::string& s, Vec4& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        if (std::sscanf(s.c_str() + 1 + 2 * i, "%2x", &v[i]) != 1) return false;
    }
    out = Vec4(v[0], v[1], v[2], v[3]) / 255.0f;
    return true;
}

}  // namespace

JsonReader::JsonReader(const Json& node, LoadContext& context, std::string where)
    : context_(context), where_(std::move(where)) {
    // The bottom frame stays until the reader is gone, and finish checks it. Frames point into the
    // JSON, so the node must outlive the reader.
    stack_.push_back({&node, "", 0, {}});
}

// Joins the parts that are not empty, as in "Lamp: size: expected a number". It does not return,
// and callers rely on that by using the value right after their checks.
void JsonReader::fail(const std::string& path, const std::string& what) const {
    std::string message = where_;
    if (!message.empty()) message += ": ";
    if (!path.empty()) message += path + ": ";
    throw LoadError{message + what};
}

// An empty name asks for the next element of the open list, any other name for a member of the
// open object. Returns null if there is none, which callers treat as "keep the present value";
// path is set only when a value is found.
const Json* JsonReader::take(std::string_view name, std::string& path) {
    // Cleared before the search, so that after an absent field checkLimits finds no path and
    // leaves the default unchecked.
    lastPath_.clear();
    Frame& f = stack_.back();
    if (name.empty()) {
        if (!f.node->is_array() || f.nextIndex >= f.node->size()) return nullptr;
        path = memberPath(f.path, "[" + std::to_string(f.nextIndex) + "]");
        lastPath_ = path;
        return &(*f.node)[f.nextIndex++];
    }
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    f.consumed.emplace_back(name);
    path = memberPath(f.path, name);
    lastPath_ = path;
    return &*it;
}

// Marks a key as known without reading it, for keys that are handled outside the field visit.
void JsonReader::consume(std::string_view key) {
    stack_.back().consumed.emplace_back(key);
}

// Finds what take would return but neither advances the list, marks the key nor changes lastPath_,
// so the same value can still be taken.
const Json* JsonReader::peek(std::string_view name) const {
    const Frame& f = stack_.back();
    if (name.empty())
        return f.node->is_array() && f.nextIndex < f.node->size() ? &(*f.node)[f.nextIndex]
                                                                  : nullptr;
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    return it == f.node->end() ? nullptr : &*it;
}

// Catches misspelled keys: any key of the object that was neither taken nor consumed fails. It is
// meaningful only once all fields of the frame have been visited. Lists pass without a check.
void JsonReader::checkUnknown(const Frame& frame) const {
    if (ignoreUnknown_ || !frame.node->is_object()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        bool known = false;
        for (const std::string& c : frame.consumed) known = known || c == it.key();
        if (!known) fail(memberPath(frame.path, it.key()), "unknown field");
    }
}

// To be called after the last field. Nested records are checked by endRecord, but the outermost
// one has no such call.
void JsonReader::finish() {
    checkUnknown(stack_.front());
}

void JsonReader::field(std::string_view name, bool& value) {
    std::string path;
    if (const Json* j = take(name, path)) {
        if (!j->is_boolean()) fail(path, "expected a bool, found " + describe(*j));
        value = j->get<bool>();
    }
}

void JsonReader::field(std::string_view name, int& value) {
    std::string path;
    if (const Json* j = take(name, path)) {
        if (!j->is_number()) fail(path, "expected a whole number, found " + describe(*j));
        // A double holds every int exactly, so 3.0 is accepted as 3 while 2.5 is refused.
        const double number = j->get<double>();
        if (number != std::trunc(number)) fail(path, "expected a whole number, found " + j->dump());
        // Checked before the cast, as converting a double outside the range of int is undefined.
        if (number < INT_MIN || number > INT_MAX)
            fail(path, "expected a whole number from " + std::to_string(INT_MIN) + " to " +
                           std::to_string(INT_MAX) + ", found " + j->dump());
        value = static_cast<int>(number);
    }
}

void JsonReader::field(std::string_view name, std::int64_t& value) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // Read as an integer, never through a double, which holds whole numbers exactly up to 2^53.
    const bool fits = j->is_number_unsigned()
                          ? j->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : j->is_number_integer();
    // The parser stores non-negative whole numbers as unsigned, so these are compared with the
    // maximum first: 9223372036854775808 is one too many. A number written with a fraction, even
    // 3.0, is refused here, unlike for int.
    if (!fits)
        fail(path, "expected a whole number from " + std::to_string(kMin) + " to " +
                       std::to_string(kMax) + ", found " +
                       (j->is_number() ? j->dump() : describe(*j)));
    value = j->get<std::int64_t>();
}

void JsonReader::field(std::string_view name, float& value) {
    std::string path;
    if (const Json* j = take(name, path)) {
        if (!j->is_number()) fail(path, "expected a number, found " + describe(*j));
        const double number = j->get<double>();
        // The largest float is written as its shortest decimal, 3.4028235e+38, a little above it:
        // what rounds to a finite float is taken.
        constexpr double kRoundsToFinite =
            static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
        // Floats near the maximum are 2^104 apart, so the limit is the maximum plus half that
        // step. The midpoint itself would round to infinity, hence the equal sign.
        if (std::abs(number) >= kRoundsToFinite)
            fail(path, "expected a number a float can hold, found " + j->dump());
        value = static_cast<float>(number);
    }
}

void JsonReader::field(std::string_view name, double& value) {
    std::string path;
    if (const Json* j = take(name, path)) {
        if (!j->is_number()) fail(path, "expected a number, found " + describe(*j));
        value = j->get<double>();
    }
}

void JsonReader::field(std::string_view name, std::string& value) {
    std::string path;
    if (const Json* j = take(name, path)) {
        if (!j->is_string()) fail(path, "expected a string, found " + describe(*j));
        value = j->get<std::string>();
    }
}

template <int N>
void JsonReader::readFloats(std::string_view name, float* out, const char* what) {
    // Writes N floats in a row starting at out, so the caller passes the first component of a
    // vector with at least N. The length must match exactly: a Vec3 takes neither 2 nor 4 numbers.
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    if (!j->is_array() || j->size() != size_t(N)) fail(path, std::string("expected ") + what);
    for (int i = 0; i < N; ++i) {
        if (!(*j)[size_t(i)].is_number()) fail(path, std::string("expected ") + what);
        out[i] = (*j)[size_t(i)].get<float>();
    }
}

void JsonReader::field(std::string_view name, Vec2& value) {
    readFloats<2>(name, &value.x, "a list of 2 numbers");
}

void JsonReader::field(std::string_view name, Vec3& value) {
    readFloats<3>(name, &value.x, "a list of 3 numbers");
}

void JsonReader::field(std::string_view name, Vec4& value) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    // A string that is not a colour falls through to the message at the end, which names both
    // accepted forms.
    if (j->is_string() && parseHexColor(j->get<std::string>(), value)) return;
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        // Three numbers leave the fourth at 1, so [1, 0, 0] gives (1, 0, 0, 1). The local copy
        // keeps value unchanged if a later element is not a number.
        Vec4 v(0, 0, 0, 1);
        for (size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) fail(path, "expected a list of 3 or 4 numbers");
            v[int(i)] = (*j)[i].get<float>();
        }
        value = v;
        return;
    }
    fail(path, "expected a list of 3 or 4 numbers or a colour \"#RRGGBB[AA]\"");
}

void JsonReader::field(std::string_view name, Quat& value) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        fail(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) fail(path, "expected numbers");
        v[i] = (*j)[i].get<float>();
    }
    // The length decides the meaning: three numbers are Euler degrees, four a quaternion. The file
    // puts w last but the Quat constructor takes it first, hence v[3] in front. Normalizing lets a
    // file give rounded components.
    value = j->size() == 3 ? fromEulerDegrees(Vec3(v[0], v[1], v[2]))
                           : glm::normalize(Quat(v[3], v[0], v[1], v[2]));
}

void JsonReader::enumField(std::string_view name, int& value,
                           std::span<const std::string_view> names) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i) {
            // Values without a name have an empty entry in names; the test keeps an empty string
            // from matching one of them.
            if (!s.empty() && names[i] == s) {
                value = int(i);
                return;
            }
        }
        std::string list;  // values without a name (unnamed layers) are given by number
        for (auto n : names)
            if (!n.empty()) list += (list.empty() ? "" : ", ") + std::string(n);
        fail(path, "unknown value '" + s + "' (one of " + list + ")");
    }
    // A number is the value itself and must be a position in names: with 4 names, 0 to 3 are
    // taken. This also reaches the unnamed entries.
    if (j->is_number_integer() && j->get<int>() >= 0 && j->get<size_t>() < names.size()) {
        value = j->get<int>();
        return;
    }
    fail(path, "expected one of the names of this field's values");
}

// Checks only the form of the reference. The id is looked up by resolveRefs, when the objects that
// can carry it have been read.
void JsonReader::ref(std::string_view name, RefBase& ref, const RefKind& kind) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    if (j->is_null()) {
        ref.reset();
        return;
    }
    if (!j->is_string() || j->get<std::string>().size() < 2 || j->get<std::string>()[0] != '@')
        fail(path, "expected a reference \"@id\" or null");
    std::string where = where_;
    if (!path.empty()) where += ": " + path;
    // "@door" is queued as "door". The entry points at ref itself and is written through later, so
    // ref must not move or be destroyed before resolveRefs has run.
    context_.pending.push_back({&ref, j->get<std::string>().substr(1), &kind, where});
}

void JsonReader::asset(std::string_view name, AssetRefBase& asset) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return;
    if (j->is_null()) {
        asset.reset();
        return;
    }
    if (!j->is_string()) fail(path, "expected an asset path");
    // Comes after the null case, so a record read without assets can still hold an empty asset
    // field.
    if (!context_.assets) fail(path, "no asset folder to load from");
    std::string error;
    if (!asset.resolve(*context_.assets, j->get<std::string>(), error)) fail(path, error);
}

// Returns false without opening a frame when the record is absent; endRecord belongs only to a
// call that returned true.
bool JsonReader::beginRecord(std::string_view name) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return false;
    if (!j->is_object()) fail(path, "expected an object, found " + describe(*j));
    stack_.push_back({j, path, 0, {}});
    return true;
}

void JsonReader::endRecord() {
    // Checked before the pop, while the frame still holds the consumed names and the path for the
    // message.
    checkUnknown(stack_.back());
    stack_.pop_back();
}

// Elements are then taken one by one with an empty name. When the list is absent, count keeps its
// value and no frame is opened.
bool JsonReader::beginList(std::string_view name, size_t& count) {
    std::string path;
    const Json* j = take(name, path);
    if (!j) return false;
    if (!j->is_array()) fail(path, "expected a list, found " + describe(*j));
    count = j->size();
    stack_.push_back({j, path, 0, {}});
    return true;
}

void JsonReader::endList() {
    // Limits on the number of elements are checked right after the list.
    lastPath_ = stack_.back().path;
    stack_.pop_back();
}

// Lists the keys of the open record without marking them: each still has to be taken, or the
// record fails as having unknown fields. If the open node is not an object, names is left as it
// was.
void JsonReader::memberNames(std::vector<std::string>& names) {
    const Json& node = *stack_.back().node;
    if (!node.is_object()) return;
    names.clear();
    for (auto it = node.begin(); it != node.end(); ++it) names.push_back(it.key());
}

namespace {

// By ValueKind: what a kind is called in messages, and the test of a value that fits it.
struct KindTest {
    const char* name;
    bool (Json::*fits)() const noexcept;
};
// Indexed by the number of the ValueKind, so the entries must follow the order of that enum. The
// assertion below compares only the length, so two swapped entries would go unnoticed.
constexpr KindTest kKindTests[] = {
    {"a bool", &Json::is_boolean},
    {"an int", &Json::is_number_integer},
    {"a 64-bit int", &Json::is_number_integer},
    {"a float", &Json::is_number},
    {"a double", &Json::is_number},
    {"a string", &Json::is_string},
};
static_assert(std::size(kKindTests) == static_cast<size_t>(ValueKind::String) + 1);

}  // namespace

// Picks the first kind that fits, so the order of kinds matters: with int before float, 3 chooses
// int and 2.5 chooses float, but with float first both choose float. The value is only peeked at
// and remains for the field call that reads it.
void JsonReader::chooseKind(std::string_view name, size_t& index,
                            std::span<const ValueKind> kinds) {
    const Json* j = peek(name);
    if (!j) return;
    std::string expected;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const KindTest& test = kKindTests[static_cast<size_t>(kinds[i])];
        if ((j->*test.fits)()) {
            index = i;
            return;
        }
        expected += i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ";
        expected += test.name;
    }
    // peek gives no path, so it is built here. nextIndex has not moved and still names the element
    // that was looked at.
    const Frame& f = stack_.back();
    fail(memberPath(f.path, name.empty() ? "[" + std::to_string(f.nextIndex) + "]" : name),
         "expected " + expected + ", found " + describe(*j));
}

// Reports a problem found outside the reader, with the path of the member in the record that is
// open at the moment.
void JsonReader::reject(std::string_view member, const std::string& problem) {
    fail(memberPath(stack_.back().path, member), problem);
}

// Applies to the value taken last, so it has to follow its field directly. Both ends are allowed:
// with limits 0 and 1, 1 passes and 1.5 fails with "must be from 0 to 1, found 1.5".
void JsonReader::checkLimits(std::string_view, double value, double min, double max) {
    if (lastPath_.empty() || (value >= min && value <= max)) return;
    fail(lastPath_, "must be from " + numberText(min) + " to " + numberText(max) + ", found " +
                        numberText(value));
}

// Ids are unique within one context, that is within one load; the message names the object that
// took the id first.
void LoadContext::addId(const std::string& id, Handle object, const std::string& path) {
    for (const Id& known : ids)
        if (known.id == id)
            throw LoadError{path + ": id: '" + id + "' is already the id of " + known.path};
    ids.push_back({id, object, path});
}

// Run once, after all objects of the load have been read. An id that was not declared leaves
// target null and is reported as missing, as is an object that no longer exists.
void LoadContext::resolveRefs() {
    for (const PendingRef& p : pending) {
        Handle target;
        for (const Id& known : ids)
            if (known.id == p.id) target = known.object;
        // The cast relies on ids holding the handles of GameObjects only, which is what readObject
        // registers.
        auto* object = static_cast<GameObject*>(handles::resolve(target));
        if (!object) throw LoadError{p.where + ": missing reference '@" + p.id + "'"};
        if (p.kind->toObject) {
            p.ref->setHandle(object->handle());
            continue;
        }
        const EngineObject* found = nullptr;
        // With several matching components, the first in the object's order is taken.
        for (const auto& c : object->components())
            if (!found && p.kind->accepts(c.get())) found = c.get();
        if (!found)
            throw LoadError{p.where + ": '@" + p.id +
                            "' has no component of the type this field takes"};
        p.ref->setHandle(found->handle());
    }
    pending.clear();
}

// Reads one object, then its components, then its children by calling itself. A failure throws and
// leaves what was built so far under parent, so cleaning up falls to the caller.
GameObject& readObject(const Json& json, Scene& scene, GameObject* parent, LoadContext& context,
                       const std::string& parentPath) {
    const DepthScope depth(context.depth);
    if (!json.is_object())
        throw LoadError{(parentPath.empty() ? "" : parentPath + ": ") + "expected an object"};
    GameObject* object = nullptr;
    std::string name = "GameObject";
    // Read ahead of the other fields because every message below needs the path. A name that is
    // missing or not a string counts as "GameObject" here.
    if (auto n = json.find("name"); n != json.end() && n->is_string()) name = n->get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    if (auto t = json.find("template"); t != json.end()) {
        if (!t->is_string()) throw LoadError{path + ": template: expected an asset path"};
        if (!context.assets) throw LoadError{path + ": template: no asset folder to load from"};
        std::string error;
        auto source = context.assets->tryLoad<Template>(t->get<std::string>(), error);
        if (!source) throw LoadError{path + ": template: " + error};
        const CloneResult clone = cloneInactive(scene, source->root(), parent);
        object = clone.root;
        // Nothing wakes at this point if an ancestor is inactive, as the holder and staging
        // objects of the loaders below are.
        object->setActive(clone.active);
    } else {
        object = &scene.createObject(name, parent);
    }

    JsonReader reader(json, context, path);
    // These three keys are handled by this function itself; without the marks, finish would report
    // them as unknown.
    reader.consume("template");
    reader.consume("components");
    reader.consume("children");
    // Starts from the object's present fields, so keys absent from the file keep the template's or
    // the new object's values.
    ObjectFields own = object->fields();
    own.visitFields(reader);
    object->setFields(own);
    if (!own.id.empty()) context.addId(own.id, object->handle(), path);
    reader.finish();

    if (auto cs = json.find("components"); cs != json.end()) {
        if (!cs->is_array()) throw LoadError{path + ": components: expected a list"};
        for (const Json& cj : *cs) {
            auto type = cj.find("type");
            // The object test stands first, so type is dereferenced only when it was found in an
            // object.
            if (!cj.is_object() || type == cj.end() || !type->is_string())
                throw LoadError{path + ": components: each needs a \"type\""};
            const std::string typeName = type->get<std::string>();
            std::unique_ptr<Component> component = componentTypes().create(typeName);
            if (!component) throw LoadError{path + ": unknown component type '" + typeName + "'"};
            JsonReader fields(cj, context, path + " (" + typeName + ")");
            fields.consume("type");
            // A component without the key is enabled.
            bool enabled = true;
            visit(fields, "enabled", enabled);
            component->setEnabled(enabled);
            component->visitFields(fields);
            fields.finish();
            // Added only when its fields are filled. The move hands over the pointer and leaves
            // the component at its address, so the references queued from its fields stay valid.
            object->addComponent(std::move(component));
        }
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) throw LoadError{path + ": children: expected a list"};
        // Tested before going down: an object at level 64 may have an empty list of children but
        // no child.
        if (context.depth >= kMaxObjectDepth && !children->empty())
            throw LoadError{path + ": children: objects nest at most " +
                            std::to_string(kMaxObjectDepth) + " levels deep"};
        for (const Json& child : *children) readObject(child, scene, object, context, path);
    }
    return *object;
}

namespace {

// A record's fields from `json`, with the assets of `context`; keys no field takes fail the read
// unless `ignoreUnknown`.
bool readFields(const Json& json, LoadContext& context, bool ignoreUnknown,
                const std::function<void(FieldVisitor&)>& visitFields, std::string& error) {
    try {
        if (!json.is_object()) throw LoadError{"expected an object, found " + describe(json)};
        JsonReader reader(json, context, "");
        if (ignoreUnknown) reader.ignoreUnknownKeys();
        visitFields(reader);
        reader.finish();
        // No objects are read here, so there are no ids a reference could name; it is refused
        // instead of being left unset.
        if (!context.pending.empty())
            throw LoadError{context.pending.front().where + ": references are not allowed here"};
    } catch (const LoadError& e) {
        error = e.message;
        // Fields read before the failure keep their new values, so on false the record may be
        // partly filled.
        return false;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

// The strict form: an unknown key fails the read, and asset paths are loaded through assets.
bool readRecord(const Json& json, Assets& assets,
                const std::function<void(FieldVisitor&)>& visitFields, std::string& error) {
    LoadContext context{&assets};
    return readFields(json, context, false, visitFields, error);
}

// The lenient form: keys that no field takes are skipped, so a record saved with a field that is
// gone can still be read. It has no assets, so a field holding an asset path fails.
bool readSavedRecord(const Json& json, const std::function<void(FieldVisitor&)>& visitFields,
                     std::string& error) {
    LoadContext context;
    return readFields(json, context, true, visitFields, error);
}

Template::Template() = default;
Template::~Template() = default;

bool loadTemplateInto(Template& t, Assets& assets, const std::string& path, const Json& json,
                      std::string& error) {
    t.path_ = path;
    t.scene_ = std::make_unique<Scene>(&assets);
    t.holder_ = &t.scene_->createObject("(template)");
    // The holder is switched off rather than the template's root, so nothing in the template wakes
    // while the root keeps its own flag, which cloneInactive reports for the copies.
    t.holder_->setActive(false);
    LoadContext context{&assets};
    try {
        t.root_ = &readObject(json, *t.scene_, t.holder_, context, "");
        context.resolveRefs();
    } catch (const LoadError& e) {
        error = e.message;
        // What was read so far stays in t; root_ is set only if readObject got to its end.
        return false;
    }
    return true;
}

bool loadSceneFile(Scene& scene, const std::string& path, std::string& error) {
    std::string parseError = contentPathProblem(path);
    std::optional<Json> json;
    // Skipped for a path with a problem: json then stays empty, and both kinds of failure share
    // the return below.
    if (parseError.empty()) json = readJsonFile(scene.assets().resolvePath(path), parseError);
    if (!json) {
        error = path + ": " + parseError;
        return false;
    }
    // Everything is read below this inactive object, so nothing wakes before the references are
    // resolved, and a failed load is undone by destroying one object. Objects already in the scene
    // are not touched.
    GameObject& staging = scene.createObject("(loading)");
    staging.setActive(false);
    LoadContext context{&scene.assets()};
    try {
        // Comes first because only an object has the keys that the loop below asks for.
        if (!json->is_object()) throw LoadError{"expected an object with \"objects\""};
        for (auto it = json->begin(); it != json->end(); ++it)
            if (it.key() != "objects") throw LoadError{it.key() + ": unknown field"};
        auto objects = json->find("objects");
        if (objects == json->end() || !objects->is_array())
            throw LoadError{"objects: expected a list"};
        for (const Json& o : *objects) readObject(o, scene, &staging, context, "");
        context.resolveRefs();
    } catch (const LoadError& e) {
        scene.destroyImmediate(staging);
        error = path + ": " + e.message;
        return false;
    }
    while (staging.childCount() > 0) staging.child(0).transform().setParent(nullptr, false);
    // The loop above moved child 0 out until none was left, so only the empty helper object is
    // destroyed here.
    scene.destroyImmediate(staging);
    return true;
}

}  // namespace engine
