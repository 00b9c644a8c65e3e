/*
 * Decodes an image file with stb_image and copies the pixels into a shared, read-only Texture that
 * owns them.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <cstring>

namespace engine {

std::shared_ptr<const Texture> loadTexture(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four bytes per pixel whatever the file holds; channels
    // receives the file's own count.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot load texture " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.resize(size_t(w) * size_t(h) * 4);
    std::memcpy(texture->rgba.data(), pixels, texture->rgba.size());
    stbi_image_free(pixels);
    return texture;
}

}  // namespace engine
