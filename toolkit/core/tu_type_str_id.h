#pragma once
// The identity of a kind of countable thing (a currency, a best score, a skin): a category and
// a text. Identity is by value, so a key read back from a file finds the entry of an equal key
// made in code.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/fields.h"

namespace toolkit {

template <class EnumType>
struct TUTypeStrId {
    static_assert(std::is_enum_v<EnumType>);

    EnumType type{};
    std::string id;

    TUTypeStrId() = default;
    TUTypeStrId(EnumType typeValue, std::string idValue)
        : type(typeValue), id(std::move(idValue)) {}

    // Both fields equal, the texts compared character by character.
    bool operator==(const TUTypeStrId& other) const = default;

    // {"type": <the category's number>, "id": <text>}
    void visitFields(engine::FieldVisitor& v) {
        static_assert(std::is_same_v<std::underlying_type_t<EnumType>, std::int32_t>,
                      "a category is saved as a 32-bit number");
        int category = static_cast<int>(type);
        engine::visit(v, "type", category);
        type = static_cast<EnumType>(category);
        engine::visit(v, "id", id);
    }

    std::size_t hash() const {
        const std::size_t typeHash = std::hash<std::underlying_type_t<EnumType>>{}(
            static_cast<std::underlying_type_t<EnumType>>(type));
        return typeHash ^ (std::hash<std::string>{}(id) + 0x9e3779b97f4a7c15ull + (typeHash << 6) +
                           (typeHash >> 2));
    }
};

}  // namespace toolkit
