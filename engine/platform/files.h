#pragma once
// Whole files: read one, replace one, delete one.
//
// A replaced file is always either the old one or the new one, never a mix or a truncated
// copy: the bytes go to a temporary file in the same folder, which is flushed, synced and
// closed (each step checked), then renamed over the old file; the folder is synced last.
// When any step fails the temporary file is removed, the old file is left as it was and the
// caller gets false and one line saying why ("cannot write <file>: <reason>").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The whole file; nothing and "cannot read <file>: <reason>" when it cannot be read or is not
// a regular file (a FIFO or a device is refused without waiting on it).
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error);

// Replaces `file` by `bytes` atomically (see above). Missing parent folders are created.
bool writeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Removes the file; a file that is not there is no error. A folder is not removed.
bool deleteFile(const std::filesystem::path& file, std::string& error);

// Adds `lines` (whole lines, each ending in '\n') at the end of the text file `file`, which is
// made (with missing folders) when missing; the bytes are synced before it returns. When the
// file's last line was cut (its writer was killed, or the disk filled, mid-line) a line break
// goes first, so that the cut line stays one bad line and the new ones read whole. Only a
// regular file is written. False and "cannot write <file>: <reason>" when a step fails; part
// of the lines may be in the file then.
bool appendLines(const std::filesystem::path& file, std::string_view lines, std::string& error);

// A replacement written piece by piece (a recording that grows during a run): nothing is in
// place until commit() succeeds, and a file that is never committed leaves nothing behind.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();  // discards an uncommitted file
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the temporary file next to `file` (creating missing folders).
    bool open(const std::filesystem::path& file, std::string& error);
    // Buffered. The first failure is kept; commit() reports it.
    void write(std::string_view bytes);
    // Syncs the bytes and puts them in place of the old file; false and why when any write
    // failed or the file cannot be put in place (the old file then stays as it was).
    bool commit(std::string& error);
    // Drops the temporary file.
    void discard();

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& file() const { return file_; }

private:
    bool flush();
    void fail(int errorNumber);

    std::filesystem::path file_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t used_ = 0;
    std::string error_;  // the first failure
};

// Keeps a file the program cannot read for recovery instead of letting a fresh one replace it:
// renames `file` (or a folder standing in its place) to "<file>.corrupt1", or .corrupt2 and so
// on, never replacing one made earlier. The new name, or nothing and the system's reason.
std::optional<std::filesystem::path> setAsideUnreadable(const std::filesystem::path& file,
                                                        std::string& reason);

// Removes the temporary files of replacements that never finished (the writer was killed or
// lost power) from `folder`: only the hidden names the writer above makes, and only those of a
// process that is gone. How many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Whether new files can be made in `folder`, which is created when missing (with its parents):
// false and "<folder>: <reason>" for a read-only or full file system, or a path that cannot be
// a folder.
bool makeWritableFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
