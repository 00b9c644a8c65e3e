#pragma once
// Images in memory (RGBA, 8 bits per channel, first row at the top) and PNG/JPEG loading.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/unique_id.h"

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t id() const { return id_.value(); }

private:
    UniqueId id_;
};

// Null and the reason when the file cannot be read or decoded.
std::shared_ptr<const Texture> loadTexture(const std::filesystem::path& file, std::string& error);

// A material's texture slot: the asset path it came from and the image once loaded. The
// renderer loads a slot that has a path but no image yet.
struct TextureRef {
    std::string path;
    std::shared_ptr<const Texture> texture;
    bool empty() const { return path.empty() && !texture; }
};

}  // namespace engine
