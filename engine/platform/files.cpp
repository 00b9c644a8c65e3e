#include "engine/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/regular_file.h"
#include "engine/platform/browser_page.h"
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

int openForAppend(const std::filesystem::path& file) {
    if (const int e = simulatedWriteError(WriteStep::Open)) {
        errno = e;
        return -1;
    }
    // Read too, for the last byte; without blocking on a FIFO that stands in its place.
    return ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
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
#ifdef __EMSCRIPTEN__
    // In a browser the files live in memory until they are copied to the browser's storage.
    (void)folder;
    return persistBrowserFiles();
#endif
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

// The process that made `name` when it is one of temporaryNameFor's names, else 0.
pid_t writerOfTemporary(const std::string& name) {
    const size_t mark = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return 0;
    const size_t dash = name.find('-', mark + 5);
    const auto digits = [&](size_t from, size_t to) {
        return to > from && name.find_first_not_of("0123456789", from) >= to;
    };
    if (dash == std::string::npos || !digits(mark + 5, dash) || !digits(dash + 1, name.size()))
        return 0;
    const long pid = std::strtol(name.c_str() + mark + 5, nullptr, 10);
    return pid > 0 && pid <= INT32_MAX ? pid_t(pid) : 0;
}

// Renames without replacing: false with EEXIST when `to` is taken.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the browser's C library has no renameat2
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: look first (nothing else writes this folder's files).
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool isFileName(const std::filesystem::path& file) {
    const auto name = file.filename();
    return !name.empty() && name != "." && name != "..";
}

// Creates the folder `file` goes in when it is missing; false and why when it cannot be made.
bool makeFolderOf(const std::filesystem::path& file, std::string& error) {
    if (!isFileName(file)) {
        error = cannotWrite(file, "not a file name");
        return false;
    }
    const auto folder = folderOf(file);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = cannotWrite(file, ec.message());
    return !ec;
}

// Whether the open file ends in the middle of a line; false for an empty file.
bool endsMidLine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    std::string why;
    auto bytes = readRegularFile(file, why);
    if (!bytes) error = "cannot read " + file.string() + ": " + why;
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

bool appendLines(const std::filesystem::path& file, std::string_view lines, std::string& error) {
    if (!makeFolderOf(file, error)) return false;
    const int fd = openForAppend(file);
    if (fd < 0) {
        error = cannotWrite(file, reason(errno));
        return false;
    }
    struct stat status {};
    int e = ::fstat(fd, &status) != 0 ? errno : 0;
    if (e == 0 && !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = cannotWrite(file, "not a regular file");
        return false;
    }
    if (e == 0 && endsMidLine(fd, status.st_size)) e = writeAll(fd, "\n", 1);
    if (e == 0) e = writeAll(fd, lines.data(), lines.size());
    if (e == 0 && syncFile(fd) != 0) e = errno;
    if (closeFile(fd) != 0 && e == 0) e = errno;
#ifdef __EMSCRIPTEN__
    if (e == 0) e = persistBrowserFiles();
#endif
    if (e != 0) error = cannotWrite(file, reason(e));
    return e == 0;
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(const std::filesystem::path& file, std::string& error) {
    discard();
    if (!makeFolderOf(file, error)) return false;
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

std::optional<std::filesystem::path> setAsideUnreadable(const std::filesystem::path& file,
                                                        std::string& why) {
    for (int n = 1;; ++n) {
        auto aside = file;
        aside += ".corrupt" + std::to_string(n);
        if (renameNoReplace(file, aside)) {
            syncFolder(folderOf(file));
            return aside;
        }
        if (errno != EEXIST) {
            why = reason(errno);
            return std::nullopt;
        }
    }
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const pid_t writer = writerOfTemporary(it->path().filename().string());
        if (writer == 0 || !it->is_regular_file(ec)) continue;
        // Another copy of the program may be writing it right now.
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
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
