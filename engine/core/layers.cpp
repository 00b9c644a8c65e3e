/*
 * Keeps one process-wide table of 32 layer names and a 32-bit collision mask per layer, and fills
 * it from a JSON file. Loading builds a separate table, checks the whole file against it and
 * replaces the shared one at the end, so a failed load changes nothing.
 */
#include "engine/core/layers.h"

#include "engine/core/fields.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace engine {

LayerTable::LayerTable() {
    names[0] = "Default";
    // Until a pair is switched off, each layer meets all 32, itself included.
    collisionMasks.fill(0xFFFFFFFFu);
}

int LayerTable::indexOf(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them. For a duplicated name the lowest index wins.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

bool LayerTable::collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionMasks[size_t(a)] >> b) & 1u;
}

// Keeps the masks symmetric: for layers 2 and 5 it changes bit 5 of entry 2 and bit 2 of entry 5.
// Out-of-range indexes are ignored.
void LayerTable::setCollides(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [collide](uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(collisionMasks[size_t(a)], b);
    set(collisionMasks[size_t(b)], a);
}

// Layer 3 gives 1 << 3 = 8; an unknown name gives 0, a mask that matches no layer.
uint32_t LayerTable::maskOf(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? 0u : 1u << i;
}

void visitLayer(FieldVisitor& v, std::string_view name, int& layer) {
    std::array<std::string_view, 32> names;
    const LayerTable& table = layers();
    // These views point into the shared table, so they hold only while its names stay unchanged
    // during the visit.
    for (size_t i = 0; i < names.size(); ++i) names[i] = table.names[i];
    v.enumField(name, layer, names);
}

LayerTable& layers() {
    // Process-wide on purpose: layer names and collisions are configuration every scene shares.
    static LayerTable table;
    return table;
}

bool loadLayers(const std::string& file) {
    std::string error;
    if (loadLayers(file, error)) return true;
    log::error(error);
    return false;
}

bool loadLayers(const std::string& file, std::string& error) {
    std::string parseError;
    auto json = readJsonFile(file, parseError);
    // Starts from the defaults, not the current table, so nothing carries over from an earlier
    // load.
    LayerTable table;
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    if (!json) return fail(parseError);
    if (!json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array())
        return fail("layers: expected a list of up to 32 names");
    const auto& names = (*json)["layers"];
    if (names.size() > 32) return fail("layers: more than 32 names");
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string())
            return fail("layers[" + std::to_string(i) + "]: expected a name");
        table.names[i] = names[i].get<std::string>();
    }
    // The names are already in place here, so pairs resolve even if "ignoreCollisions" comes
    // before "layers" in the file.
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (it.key() == "layers") continue;
        if (it.key() != "ignoreCollisions") return fail(it.key() + ": unknown field");
        if (!it->is_array()) return fail("ignoreCollisions: expected a list of name pairs");
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string())
                return fail("ignoreCollisions: expected a list of name pairs");
            const int a = table.indexOf(pair[0].get<std::string>());
            const int b = table.indexOf(pair[1].get<std::string>());
            if (a < 0 || b < 0)
                return fail("ignoreCollisions: unknown layer '" +
                            pair[a < 0 ? 0 : 1].get<std::string>() + "'");
            table.setCollides(a, b, false);
        }
    }
    layers() = table;
    return true;
}

}  // namespace engine
