#include "engine/audio/synth_cache.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/core/regular_file.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "DFSYNTH1";

// FNV-1a, 64 bits.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void putLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint64_t getLe(std::string_view in, size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

// The file's layout: magic, version (4 bytes), definition length (8) and bytes, sample count
// (8), the samples as little-endian 32-bit floats, then the FNV-1a hash of all before it (8).
size_t fileSize(size_t definition, size_t samples) {
    return kMagic.size() + 4 + 8 + definition + 8 + 4 * samples + 8;
}

}  // namespace

std::filesystem::path synthCacheFile(const std::filesystem::path& folder,
                                     std::string_view definition) {
    std::string version;
    putLe(version, kSynthVersion, 4);
    const std::uint64_t hash = hashBytes(definition, hashBytes(version));
    char name[32];
    std::snprintf(name, sizeof name, "synth-%016llx.bin", static_cast<unsigned long long>(hash));
    return folder / name;
}

std::optional<std::vector<float>> readSynthCache(const std::filesystem::path& folder,
                                                 std::string_view definition, size_t samples) {
    std::string reason;
    const std::optional<std::string> bytes =
        readRegularFile(synthCacheFile(folder, definition), reason);
    if (!bytes || bytes->size() != fileSize(definition.size(), samples)) return std::nullopt;
    const std::string_view in = *bytes;
    size_t at = kMagic.size();
    if (in.substr(0, at) != kMagic || getLe(in, at, 4) != kSynthVersion ||
        getLe(in, at + 4, 8) != definition.size())
        return std::nullopt;
    at += 12;
    if (in.substr(at, definition.size()) != definition) return std::nullopt;
    at += definition.size();
    if (getLe(in, at, 8) != samples) return std::nullopt;
    at += 8;
    const size_t end = at + 4 * samples;
    if (getLe(in, end, 8) != hashBytes(in.substr(0, end))) return std::nullopt;
    std::vector<float> out(samples);
    for (size_t i = 0; i < samples; ++i)
        out[i] = std::bit_cast<float>(static_cast<std::uint32_t>(getLe(in, at + 4 * i, 4)));
    return out;
}

bool writeSynthCache(const std::filesystem::path& folder, std::string_view definition,
                     std::span<const float> samples, std::string& error) {
    std::string out;
    out.reserve(fileSize(definition.size(), samples.size()));
    out += kMagic;
    putLe(out, kSynthVersion, 4);
    putLe(out, definition.size(), 8);
    out += definition;
    putLe(out, samples.size(), 8);
    for (float s : samples) putLe(out, std::bit_cast<std::uint32_t>(s), 4);
    putLe(out, hashBytes(out), 8);
    return writeFile(synthCacheFile(folder, definition), out, error);
}

std::vector<float> cachedSynthesis(const std::filesystem::path& folder, std::string_view definition,
                                   size_t samples,
                                   const std::function<std::vector<float>()>& synthesise) {
    if (auto kept = readSynthCache(folder, definition, samples)) return std::move(*kept);
    std::vector<float> made = synthesise();
    made.resize(samples);
    std::string error;
    writeSynthCache(folder, definition, made, error);
    return made;
}

}  // namespace engine
