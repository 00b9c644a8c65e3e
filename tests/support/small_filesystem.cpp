/*
 * Gives a test a small tmpfs in a mount namespace of the process's own. mount() comes first;
 * fill() or makeReadOnly() then makes writes there fail, and the destructor takes it all away.
 * Failures are returned as false with a reason in `why`.
 */
#include "tests/support/small_filesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testing_support {
namespace {

// 0 once this process has mounts of its own, else the error number.
int privateMounts() {
    // Tried once per process; later calls get the same answer, a failure included.
    static const int result = [] {
        if (::unshare(CLONE_NEWNS) != 0) return errno;
        // Mounts made from here on must not travel back to the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
        return 0;
    }();
    return result;
}

bool failed(std::string& why, const std::string& what) {
    why = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

SmallFilesystem::~SmallFilesystem() {
    // Unmounted before the folder is removed. The detach works even while files in it are still
    // open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool SmallFilesystem::mount(const std::filesystem::path& folder, size_t bytes, std::string& why) {
    if (const int e = privateMounts()) {
        why = std::string("no mount namespace of our own (") + std::strerror(e) + ")";
        return false;
    }
    // Remembered before the mount is tried, so the destructor also removes the folder of a mount
    // that failed.
    folder_ = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return failed(why, "cannot mount a tmpfs at " + folder_.string());
    mounted_ = true;
    return true;
}

bool SmallFilesystem::fill(std::string& why) {
    const auto filler = folder_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return failed(why, "cannot make " + filler.string());
    const std::vector<char> block(4096, 'f');
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        // A short write is still progress; only a write that takes nothing ends the loop.
        if (n > 0) continue;
        // Saved because close() may change errno, which failed() reads.
        const int e = errno;
        ::close(fd);
        if (n < 0 && e == ENOSPC) return true;
        errno = e;
        return failed(why, "cannot fill " + folder_.string());
    }
}

bool SmallFilesystem::makeReadOnly(std::string& why) {
    // Linux refuses this remount while a file there is open for writing.
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return failed(why, "cannot make " + folder_.string() + " read-only");
    return true;
}

}  // namespace testing_support
