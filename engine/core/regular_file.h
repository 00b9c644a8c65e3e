#pragma once
// Reading a whole file that must be an ordinary file: a FIFO, a device, a socket or a folder
// standing in its place is refused at once instead of blocking the program or reading forever.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes; nothing and the system's reason ("not a regular file", "No such file or
// directory") otherwise.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::string& reason);

}  // namespace engine
