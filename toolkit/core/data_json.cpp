/*
 * Checks JSON values strictly and reports a mismatch as a DataError that starts without a path. As
 * the error travels outward, readMember rethrows it through `within`, so the path grows from the
 * inside out. Nothing is converted: 1.0 or "1" fails as a whole number.
 */
#include "toolkit/core/data_json.h"

#include <utility>

namespace toolkit {
namespace {

std::string describe(std::string_view path, std::string_view problem) {
    return path.empty() ? std::string(problem) : std::string(path) + ": " + std::string(problem);
}

}  // namespace

DataError::DataError(std::string path, std::string problem)
    : std::runtime_error(describe(path, problem)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

DataError DataError::within(std::string_view outer) const {
    std::string path(outer);
    // An index joins directly, a name after a dot: "[2]" within "keys" gives "keys[2]", and that
    // within "inventory" gives "inventory.keys[2]".
    if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
    return DataError(std::move(path), problem_);
}

namespace data {

void expectObject(const engine::Json& json) {
    if (!json.is_object()) throw DataError({}, "expected an object");
}

bool readBool(const engine::Json& json) {
    if (!json.is_boolean()) throw DataError({}, "expected true or false");
    return json.get<bool>();
}

std::int64_t readInteger(const engine::Json& json, std::int64_t min, std::int64_t max) {
    const auto range = [&] {
        return DataError({}, "expected a whole number from " + std::to_string(min) + " to " +
                                 std::to_string(max));
    };
    if (!json.is_number_integer()) throw range();
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        // Compared as unsigned, because a value of 2^63 or more would turn negative as int64.
        // `min` is not tested here, which relies on it being 0 or less.
        if (value > static_cast<std::uint64_t>(max)) throw range();
        return static_cast<std::int64_t>(value);
    }
    const auto value = json.get<std::int64_t>();
    if (value < min || value > max) throw range();
    return value;
}

std::string readString(const engine::Json& json) {
    if (!json.is_string()) throw DataError({}, "expected a text");
    return json.get<std::string>();
}

}  // namespace data
}  // namespace toolkit
