#pragma once
// The 32 named layers and which pairs of them collide, from a JSON configuration:
//   {"layers": ["Default", ..., "Enemy", ...], "ignoreCollisions": [["Bullet", "Bullet"], ...]}
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

struct LayerTable {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collisionMasks;  // bit j of entry i: layers i and j meet

    LayerTable();
    // -1 for an unknown name.
    int indexOf(std::string_view name) const;
    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    uint32_t maskOf(std::string_view name) const;
};

// The process-wide table; "Default" is layer 0 until a configuration is loaded.
LayerTable& layers();
// A field holding a layer index, named in data by the layer's name or given as its number.
void visitLayer(FieldVisitor& v, std::string_view name, int& layer);
// Reads a layer configuration file. Logs one error and keeps the table as it was on failure.
bool loadLayers(const std::string& file);
// The same, giving the error (which names the file) to the caller instead of logging it.
bool loadLayers(const std::string& file, std::string& error);

}  // namespace engine
