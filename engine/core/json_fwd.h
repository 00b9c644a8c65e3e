#pragma once
// The JSON value type, declared only: headers name it, sources that read or build JSON include
// engine/core/json_file.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

}  // namespace engine
