#pragma once
// Named sorting layers for transparent things, drawn in the order of the table. "Default" is
// layer 0 until a configuration names others: {"sortingLayers": ["Default", "Effects", ...]}.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string>& sortingLayerNames();
// The layer's index in the table, or -1 for a name it does not hold.
int sortingLayerIndex(std::string_view name);
// Reads a configuration file; logs one error and keeps the table as it was on failure.
bool loadSortingLayers(const std::string& file);

}  // namespace engine
