#pragma once
// The JSON value type, declared only: headers name it, sources that read or build JSON include
// engine/core/json_file.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
// Keeps members in the order they were added (Json sorts them): what saved records are written as.
using OrderedJson = nlohmann::ordered_json;

}  // namespace engine
