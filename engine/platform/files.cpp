#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/platform/write_failure.h"

namespace engine {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string reason(int errorNumber) {
    return std::strerror(errorNumber);
}

std::string cannotWrite(const std::filesystem::path& file, const std::string& why) {
    return "cannot write " + file.string() + ": " + why;
}

// The system calls of a write, each of which the test seam can make fail. They return what
// the system call returns, with errno set on failure.
int openNew(const std::filesystem::path& file) {
    if (const int e = simulatedWriteError(WriteStep::Open)) {
        errno = e;
        return -1;
    }
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

ssize_t writeSome(int fd, const char* data, size_t size) {
    if (const int e = simulatedWriteError(WriteStep::Write)) {
        errno = e;
        return -1;
    }
    return ::write(fd, data, size);
}

int syncFile(int fd) {
    if (const int e = simulatedWriteError(WriteStep::Sync)) {
        errno = e;
        return -1;
    }
    return ::fsync(fd);
}

int closeFile(int fd) {
    const int result = ::close(fd);  // never retried: Linux has let go of the descriptor
    if (const int e = simulatedWriteError(WriteStep::Close)) {
        errno = e;
        return -1;
    }
    return result;
}

int renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int e = simulatedWriteError(WriteStep::Rename)) {
        errno = e;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// 0, or the error number of the first failed write.
int writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = writeSome(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Makes a rename (or an unlink) in the folder survive a power cut. 0 or the error number; a
// file system that cannot sync folders (EINVAL) has nothing more to give.
int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

// Hidden, in the same folder (a rename never crosses file systems), unique to this process.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    return folderOf(file) / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                             "-" + std::to_string(counter++));
}

bool isFileName(const std::filesystem::path& file) {
    const auto name = file.filename();
    return !name.empty() && name != "." && name != "..";
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    const auto fail = [&](int errorNumber) {
        error = "cannot read " + file.string() + ": " + reason(errorNumber);
        return std::nullopt;
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(size_t(info.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(e);
        }
        if (n == 0) break;
        bytes.append(chunk, size_t(n));
    }
    ::close(fd);
    return bytes;
}

bool writeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    AtomicFile out;
    if (!out.open(file, error)) return false;
    out.write(bytes);
    return out.commit(error);
}

bool deleteFile(const std::filesystem::path& file, std::string& error) {
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return true;
        error = "cannot delete " + file.string() + ": " + reason(errno);
        return false;
    }
    syncFolder(folderOf(file));  // the file is gone either way; at worst it comes back
    return true;
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(const std::filesystem::path& file, std::string& error) {
    discard();
    if (!isFileName(file)) {
        error = cannotWrite(file, "not a file name");
        return false;
    }
    const auto folder = folderOf(file);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = cannotWrite(file, ec.message());
            return false;
        }
    }
    int openError = EEXIST;
    for (int attempt = 0; attempt < 100 && openError == EEXIST; ++attempt) {
        auto temporary = temporaryNameFor(file);
        fd_ = openNew(temporary);
        openError = fd_ < 0 ? errno : 0;
        if (fd_ >= 0) temporary_ = std::move(temporary);
    }
    if (fd_ < 0) {
        error = cannotWrite(file, reason(openError));
        return false;
    }
    file_ = file;
    return true;
}

void AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0 || !error_.empty()) return;
    if (buffer_.empty()) buffer_.resize(kBufferSize);
    if (used_ + bytes.size() > buffer_.size()) {
        if (!flush()) return;
        if (bytes.size() >= buffer_.size()) {
            if (const int e = writeAll(fd_, bytes.data(), bytes.size())) fail(e);
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool AtomicFile::flush() {
    if (used_ == 0) return error_.empty();
    const int e = writeAll(fd_, buffer_.data(), used_);
    used_ = 0;
    if (e) fail(e);
    return error_.empty();
}

void AtomicFile::fail(int errorNumber) {
    if (error_.empty()) error_ = cannotWrite(file_, reason(errorNumber));
}

bool AtomicFile::commit(std::string& error) {
    if (fd_ < 0) {
        error = cannotWrite(file_, "the file was not opened");
        return false;
    }
    if (flush() && syncFile(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (closeFile(fd) != 0) fail(errno);  // NFS and some others report lost writes only here
    if (error_.empty() && renameFile(temporary_, file_) != 0) fail(errno);
    if (!error_.empty()) {
        error = error_;
        discard();
        return false;
    }
    temporary_.clear();
    if (const int e = syncFolder(folderOf(file_))) {
        error = cannotWrite(file_, "in place, but its folder could not be synced: " + reason(e));
        return false;
    }
    return true;
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    used_ = 0;
    error_.clear();
}

bool makeWritableFolder(const std::filesystem::path& folder, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = folder.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    if (!std::filesystem::is_directory(folder, ec)) return fail("not a folder");
    // Permissions alone do not tell (they do not stop root): make a file and write to it.
    const auto probe = temporaryNameFor(folder / ".write-test");
    const int fd = openNew(probe);
    if (fd < 0) return fail(reason(errno));
    const int writeError = writeAll(fd, "x", 1);
    ::close(fd);
    ::unlink(probe.c_str());
    if (writeError) return fail(reason(writeError));
    return true;
}

}  // namespace engine
