#pragma once
// Whole JSON files, read with a readable error.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_fwd.h"

namespace engine {

// Parses the file; on failure returns nothing and says why ("cannot open the file", "cannot read
// the file: not a regular file", the parse error, its quote of the text cut short). Never throws.
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);
std::optional<Json> parseJson(std::string_view text, std::string& error);

}  // namespace engine
