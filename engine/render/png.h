#pragma once
// PNG files of RGBA images.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes `rgba` (width x height pixels, top row first) as a PNG file, atomically: a failed
// write leaves no partial file and the old one as it was. False and why otherwise.
bool writePng(const std::filesystem::path& file, std::span<const uint8_t> rgba, int width,
              int height, std::string& error);

}  // namespace engine
