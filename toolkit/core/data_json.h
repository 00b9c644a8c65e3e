#pragma once
// The JSON form of saved records (PersitantDataUtils). A record type gives two functions, found
// by argument-dependent lookup:
//
//     void writeData(toolkit::DataJson& json, const Record& record);  // members in order
//     void readData(const engine::Json& json, Record& record);         // throws DataError
//
// Written members keep the order they are written in. Reading is strict about types and lenient
// about presence: a missing member keeps the record's default, one of the wrong type (or a
// number out of range) fails the whole read.
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/json_file.h"

namespace toolkit {

using DataJson = nlohmann::ordered_json;

// Why a value could not be read, and where: "inventory.keys[2].type: expected a whole number".
class DataError : public std::runtime_error {
public:
    DataError(std::string path, std::string problem);
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // The same problem seen from the value holding this one: `outer` is a member name or an
    // index in brackets.
    DataError within(std::string_view outer) const;

private:
    std::string path_;
    std::string problem_;
};

namespace data {

void expectObject(const engine::Json& json);
bool readBool(const engine::Json& json);
std::int64_t readInteger(const engine::Json& json, std::int64_t min, std::int64_t max);
std::string readString(const engine::Json& json);

// Booleans, whole numbers (checked against the type's range), enums (as their underlying
// number), texts, and records with readData.
template <class T>
void readValue(const engine::Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = readBool(json);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        readValue(json, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(std::int64_t) && std::is_signed_v<T>);
        out = static_cast<T>(
            readInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = readString(json);
    } else {
        readData(json, out);
    }
}

template <class T>
DataJson writeValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else {
        DataJson json = DataJson::object();
        writeData(json, value);
        return json;
    }
}

// Reads the member `name` of the object `json` into `out` when it is there.
template <class T>
void readMember(const engine::Json& json, std::string_view name, T& out) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    try {
        readValue(*it, out);
    } catch (const DataError& e) {
        throw e.within(name);
    }
}

}  // namespace data
}  // namespace toolkit
