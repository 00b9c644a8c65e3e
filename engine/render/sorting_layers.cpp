/*
 * Holds the process-wide table of sorting layer names, looks up a name's position in it and
 * replaces it from a JSON file. The loader collects names in a separate list and touches the table
 * only after its checks pass.
 */
#include "engine/render/sorting_layers.h"

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace engine {

std::vector<std::string>& sortingLayerNames() {
    // Process-wide on purpose: the sorting layer names are configuration every scene shares.
    static std::vector<std::string> names{"Default"};
    return names;
}

int sortingLayerIndex(std::string_view name) {
    const auto& names = sortingLayerNames();
    // The first match wins if a name is repeated; in Default, Effects the name Effects gives 1.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

bool loadSortingLayers(const std::string& file) {
    std::string error;
    auto json = readJsonFile(file, error);
    if (json && (!json->is_object() || json->size() != 1 || !json->contains("sortingLayers") ||
                 !(*json)["sortingLayers"].is_array()))
        error = "sortingLayers: expected a list of names";
    std::vector<std::string> names;
    // An empty error must mean that json holds a value, because it is dereferenced next.
    if (error.empty()) {
        for (const auto& name : (*json)["sortingLayers"]) {
            if (!name.is_string() || name.get<std::string>().empty()) {
                error = "sortingLayers: expected a list of names";
                break;
            }
            names.push_back(name.get<std::string>());
        }
    }
    if (error.empty() && names.empty()) error = "sortingLayers: the list is empty";
    if (!error.empty()) {
        log::error(file + ": " + error);
        return false;
    }
    // The table is replaced whole, so an index looked up earlier may now stand for another layer.
    sortingLayerNames() = std::move(names);
    return true;
}

}  // namespace engine
