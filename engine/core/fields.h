#pragma once
// Field declarations. Each component type and each plain record declares its fields once:
//
//     void visitFields(engine::FieldVisitor& v) override {
//         engine::visit(v, "speed", speed);
//         engine::visit(v, "target", target);
//     }
//
// The same declaration drives loading from JSON, saving (content and saved records: the save,
// the preferences), cloning templates (with reference remapping) and the field editor. Flags
// keep a field out of some of those. Fields may be scalars, vectors, enums, references, assets,
// lists, nested records, maps from texts to values and std::variant of scalars.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace engine {

class Component;
class GameObject;
class AssetRefBase;

enum FieldFlags : unsigned {
    kFieldDefault = 0,
    kFieldNoLoad = 1u << 0,   // not read from data files
    kFieldNoSave = 1u << 1,   // not written to data files
    kFieldNoClone = 1u << 2,  // keeps its default in a template copy
    kFieldNoEdit = 1u << 3,   // hidden from the debug panel
    kFieldRuntime = kFieldNoLoad | kFieldNoSave | kFieldNoClone,
};

// The kinds of value a field of several kinds (a std::variant) may hold.
enum class ValueKind { Bool, Int, Int64, Float, Double, String };

// What a reference field accepts: game objects, or components passing a type test.
struct RefKind {
    bool toObject = false;
    const char* typeName = "";
    bool (*accepts)(const EngineObject*) = nullptr;
};

template <class T>
const RefKind& refKindOf() {
    static const RefKind kind = [] {
        RefKind k;
        k.toObject = std::is_same_v<T, GameObject>;
        k.typeName = typeid(T).name();
        k.accepts = [](const EngineObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
        return k;
    }();
    return kind;
}

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Fields carrying any of these flags are skipped by this visitor.
    virtual unsigned skippedFlags() const { return 0; }

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, std::int64_t& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vec2& value) = 0;
    virtual void field(std::string_view name, Vec3& value) = 0;
    virtual void field(std::string_view name, Vec4& value) = 0;  // also colours (RGBA)
    virtual void field(std::string_view name, Quat& value) = 0;
    // An enum stored as its underlying integer, named in data by one of `names`.
    virtual void enumField(std::string_view name, int& value,
                           std::span<const std::string_view> names) = 0;
    virtual void ref(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
    virtual void asset(std::string_view name, AssetRefBase& asset) = 0;

    // A nested record. Returns false to skip its fields (absent in the data being read).
    virtual bool beginRecord(std::string_view name) = 0;
    virtual void endRecord() = 0;
    // A list: `count` holds the current size; a reader sets it to the size in the data.
    // Returns false to leave the list as it is. Elements are visited with an empty name.
    virtual bool beginList(std::string_view name, size_t& count) = 0;
    virtual void endList() = 0;
    // The members of the open record when the data names them (a map from texts to values):
    // `names` holds the current ones; a reader sets them to those in the data.
    virtual void memberNames(std::vector<std::string>& names) = 0;
    // A field of one of several kinds, the next one visited under `name`: `index` holds the
    // current kind among `kinds`; a reader sets it to the first kind the data fits.
    virtual void chooseKind(std::string_view name, size_t& index,
                            std::span<const ValueKind> kinds) = 0;

    // Called right after a number field declared with Limits: a reader refuses a value it read
    // outside [min, max]; other visitors ignore the limits.
    virtual void checkLimits(std::string_view /*name*/, double /*value*/, double /*min*/,
                             double /*max*/) {}
    // Called by a record whose fields, as read, do not fit together: a reader fails, naming the
    // open record and `member` in it (a name, "name[i]" or empty); other visitors ignore it.
    virtual void reject(std::string_view /*member*/, const std::string& /*problem*/) {}
};

// The values a number field accepts, inclusive at both ends.
template <class T>
struct Limits {
    T min;
    T max;
};

// Enum names: declare `std::span<const std::string_view> enumNames(MyEnum)` next to the enum.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class R>
concept Record = requires(R& r, FieldVisitor& v) {
    r.visitFields(v);
};

inline bool skips(const FieldVisitor& v, unsigned flags) {
    return (v.skippedFlags() & flags) != 0;
}

template <class T>
void visit(FieldVisitor& v, std::string_view name, T& value, unsigned flags = kFieldDefault);

// A number field with stated limits: loading data outside them fails, naming the field and the
// limits.
template <class T>
requires std::is_arithmetic_v<T>
void visit(FieldVisitor& v, std::string_view name, T& value, Limits<T> limits,
           unsigned flags = kFieldDefault) {
    if (skips(v, flags)) return;
    visit(v, name, value);
    v.checkLimits(name, static_cast<double>(value), static_cast<double>(limits.min),
                  static_cast<double>(limits.max));
}

// A pair of numbers (a range, a size) whose both numbers have stated limits.
inline void visit(FieldVisitor& v, std::string_view name, Vec2& value, Limits<float> limits,
                  unsigned flags = kFieldDefault) {
    if (skips(v, flags)) return;
    v.field(name, value);
    v.checkLimits(name, value.x, limits.min, limits.max);
    v.checkLimits(name, value.y, limits.min, limits.max);
}

// A list with a stated number of elements.
template <class T, class A>
void visit(FieldVisitor& v, std::string_view name, std::vector<T, A>& list, Limits<size_t> count,
           unsigned flags = kFieldDefault) {
    if (skips(v, flags)) return;
    visit(v, name, list);
    v.checkLimits(name, static_cast<double>(list.size()), static_cast<double>(count.min),
                  static_cast<double>(count.max));
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsVariant : std::false_type {};
template <class... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type {};

template <class T>
constexpr ValueKind valueKind() {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                      std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string>,
                  "a field of several kinds holds plain values only");
    if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
    if constexpr (std::is_same_v<T, int>) return ValueKind::Int;
    if constexpr (std::is_same_v<T, std::int64_t>) return ValueKind::Int64;
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
    if constexpr (std::is_same_v<T, std::string>) return ValueKind::String;
}

template <class... Ts>
void visitVariant(FieldVisitor& v, std::string_view name, std::variant<Ts...>& value) {
    static constexpr std::array<ValueKind, sizeof...(Ts)> kKinds{valueKind<Ts>()...};
    static constexpr std::array<std::variant<Ts...> (*)(), sizeof...(Ts)> kMake{
        [] { return std::variant<Ts...>(std::in_place_type<Ts>); }...};
    size_t index = value.index();
    v.chooseKind(name, index, kKinds);
    if (index != value.index() && index < kKinds.size()) value = kMake[index]();
    std::visit([&](auto& held) { visit(v, name, held); }, value);
}
}  // namespace detail

// The entries of a map from texts to values as the members of the open record, in key order.
// A reader replaces the entries by those of the data; an entry keeps its value where the data
// gives none.
template <class T, class C, class A>
void visitEntries(FieldVisitor& v, std::map<std::string, T, C, A>& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& entry : map) names.push_back(entry.first);
    v.memberNames(names);
    std::map<std::string, T, C, A> read;
    for (std::string& name : names) {
        auto known = map.find(name);
        T value = known == map.end() ? T{} : std::move(known->second);
        visit(v, name, value);
        read.insert_or_assign(std::move(name), std::move(value));
    }
    map = std::move(read);
}

template <class T>
void visit(FieldVisitor& v, std::string_view name, T& value, unsigned flags) {
    if (flags != kFieldDefault && skips(v, flags)) return;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                  std::is_same_v<T, Quat>) {
        v.field(name, value);
    } else if constexpr (NamedEnum<T>) {
        int raw = static_cast<int>(value);
        v.enumField(name, raw, enumNames(value));
        value = static_cast<T>(raw);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        using Target = std::remove_pointer_t<decltype(value.get())>;
        v.ref(name, value, refKindOf<Target>());
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        v.asset(name, value);
    } else if constexpr (detail::IsVector<T>::value) {
        size_t count = value.size();
        if (!v.beginList(name, count)) return;
        value.resize(count);
        for (auto& element : value) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = element;
                visit(v, "", b);
                element = b;
            } else {
                visit(v, "", element);
            }
        }
        v.endList();
    } else if constexpr (detail::IsStdArray<T>::value) {
        size_t count = value.size();
        if (!v.beginList(name, count)) return;
        for (size_t i = 0; i < value.size() && i < count; ++i) visit(v, "", value[i]);
        v.endList();
    } else if constexpr (detail::IsTextMap<T>::value) {
        if (!v.beginRecord(name)) return;
        visitEntries(v, value);
        v.endRecord();
    } else if constexpr (detail::IsVariant<T>::value) {
        detail::visitVariant(v, name, value);
    } else if constexpr (Record<T>) {
        if (!v.beginRecord(name)) return;
        value.visitFields(v);
        v.endRecord();
    } else if constexpr (requires(FieldVisitor & fv, T & t) { visitValue(fv, name, t); }) {
        // Types that map onto other fields (curves, gradients, ...) provide visitValue by ADL.
        visitValue(v, name, value);
    } else {
        static_assert(sizeof(T) == 0, "no field mapping for this type");
    }
}

}  // namespace engine
