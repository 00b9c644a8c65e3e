#pragma once
// Synthesised samples kept between runs: one file a sound in a cache folder, named after a hash
// of the sound's definition and of the synthesiser's version. The file holds the definition
// again and a checksum, so a file that is not exactly what was asked for (another definition
// with the same hash, a damaged or cut-short file) reads as missing and is written anew.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Grows whenever the synthesiser gives other samples for the same definition, so that files
// made by an older one are no longer read.
inline constexpr std::uint32_t kSynthVersion = 1;

std::filesystem::path synthCacheFile(const std::filesystem::path& folder,
                                     std::string_view definition);
// The `samples` samples kept for `definition`, or nothing.
std::optional<std::vector<float>> readSynthCache(const std::filesystem::path& folder,
                                                 std::string_view definition, size_t samples);
// Replaces the file atomically; false and why when it cannot be written.
bool writeSynthCache(const std::filesystem::path& folder, std::string_view definition,
                     std::span<const float> samples, std::string& error);
// The kept samples when there are `samples` of them, else what `synthesise` gives, kept for the
// next run (a folder that cannot be written only costs the next run the synthesis again).
std::vector<float> cachedSynthesis(const std::filesystem::path& folder, std::string_view definition,
                                   size_t samples,
                                   const std::function<std::vector<float>()>& synthesise);

}  // namespace engine
