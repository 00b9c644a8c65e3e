#pragma once
// A scratch folder of the fuzzer process, removed when it ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("deflect-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return dir;
    }();
    return folder;
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A round trip that does not give back what it was given is a finding.
[[noreturn]] inline void roundTripFailed(const std::string& what) {
    std::fprintf(stderr, "round trip changed %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
