/*
 * Checks an RGBA buffer against its dimensions, has stb_image_write encode it into memory and
 * hands the finished bytes to writeFile.
 */
#include "engine/render/png.h"

#include <stb_image_write.h>

#include "engine/platform/files.h"

namespace engine {

bool writePng(const std::filesystem::path& file, std::span<const uint8_t> rgba, int width,
              int height, std::string& error) {
    // Widened to size_t first, so the product cannot overflow int; 2 x 3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "cannot write " + file.string() + ": the image has no pixels or the wrong size";
        return false;
    }
    // Encoded in memory, then written atomically: a full disk leaves no truncated image.
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb takes; the string comes
    // in through context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode " + file.string() + " as PNG";
        return false;
    }
    return writeFile(file, png, error);
}

}  // namespace engine
