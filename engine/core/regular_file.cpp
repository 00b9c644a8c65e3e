/*
 * Opens the file, checks the open descriptor rather than the path, then reads to the end. Failures
 * after the open close the descriptor before the reason is stored.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::string& reason) {
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO put in place between a look and the open cannot hang it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved first, because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (S_ISDIR(info.st_mode)) return fail(std::strerror(EISDIR));
        // The mode is still zero from its initialiser when fstat itself failed; then the saved
        // error is the reason.
        return fail(info.st_mode ? "not a regular file" : std::strerror(e));
    }
    std::string bytes;
    // The size is just a reservation; the loop reads until read returns 0, even if the file grew
    // meanwhile.
    if (info.st_size > 0) bytes.reserve(size_t(info.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(std::strerror(e));
        }
        if (n == 0) break;
        bytes.append(chunk, size_t(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
