/*
 * Sends each message to the active captures, to stderr and to an optional log file, all reached
 * through one shared state. Captures form a chain through which nested ones all record, while the
 * file is replaced by a fresh one when it grows past its limit.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/engine_object.h"

namespace engine::log {
namespace {

// Past this size the log file becomes the previous one ("<file>.1", replacing an older one) and
// a new one starts, so that the logs of many runs never fill the disk.
constexpr std::uintmax_t kMaxLogFileBytes = 1024 * 1024;

struct Sinks {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    Level stderrLevel = Level::Info;
    Capture* capture = nullptr;
};

Sinks& sinks() {
    // Process-wide on purpose: one log for the program (stderr, the log file, a test's capture).
    static Sinks s;
    return s;
}

std::filesystem::path previousLogFile(const std::filesystem::path& file) {
    auto previous = file;
    previous += ".1";
    return previous;
}

void openLogFile(Sinks& s) {
    std::error_code ec;
    // A FIFO in its place would block the open until something reads it.
    const auto status = std::filesystem::status(s.path, ec);
    // A path that does not exist yet passes, since opening creates it. For anything but a regular
    // file the stream stays closed, which setFile() reports as false.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : size;
    if (s.fileBytes >= kMaxLogFileBytes) {
        // If the rename fails, the old file is appended to and the count restarts at 0, so the
        // next attempt comes after another full limit of output.
        std::filesystem::rename(s.path, previousLogFile(s.path), ec);
        s.fileBytes = 0;
    }
    s.file.open(s.path, std::ios::app);
}

}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

void write(Level level, std::string_view text, const EngineObject* context) {
    Sinks& s = sinks();
    std::string contextName = context ? context->debugName() : std::string();
    bool quiet = false;
    // Runs from the innermost capture outwards, so each one in the chain gets the entry whatever
    // its level.
    for (Capture* c = s.capture; c; c = c->outer_) {
        c->entries_.push_back({level, std::string(text), contextName});
    }
    // Only the innermost capture decides about stderr: a quiet outer one does not silence a
    // non-quiet inner one. The log file is affected by neither this nor the stderr level.
    if (s.capture) quiet = s.capture->quiet_;
    if (!quiet && level >= s.stderrLevel) {
        if (contextName.empty()) {
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s (%s)\n", levelName(level), int(text.size()),
                         text.data(), contextName.c_str());
        }
    }
    if (s.file.is_open()) {
        s.file << '[' << levelName(level) << "] " << text;
        if (!contextName.empty()) s.file << " (" << contextName << ')';
        s.file << '\n';
        // Flushed per line, so that the last messages survive a crash of the program.
        s.file.flush();
        // The 3 covers the brackets and the space, the 1 the newline: "[info] hello" counts 4 + 3
        // + 5 + 1 = 13, and a context "Tile" adds 4 + 3.
        s.fileBytes += std::strlen(levelName(level)) + 3 + text.size() + 1 +
                       (contextName.empty() ? 0 : contextName.size() + 3);
        if (s.fileBytes >= kMaxLogFileBytes) {
            s.file.close();
            openLogFile(s);
        }
    }
}

void info(std::string_view text, const EngineObject* context) {
    write(Level::Info, text, context);
}
void warning(std::string_view text, const EngineObject* context) {
    write(Level::Warning, text, context);
}
void error(std::string_view text, const EngineObject* context) {
    write(Level::Error, text, context);
}

// An empty path turns file logging off and counts as success. A failure to create the parent
// directories is not reported here but shows when the file does not open.
bool setFile(const std::filesystem::path& file) {
    Sinks& s = sinks();
    if (s.file.is_open()) s.file.close();
    s.path = file;
    if (file.empty()) return true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    openLogFile(s);
    return s.file.is_open();
}

void setStderrLevel(Level level) {
    sinks().stderrLevel = level;
}

// Remembers the current capture before taking its place, which links the chain.
Capture::Capture(bool quiet) : quiet_(quiet), outer_(sinks().capture) {
    sinks().capture = this;
}

// Captures must end in the reverse order of their creation, or the chain would point to one
// already destroyed.
Capture::~Capture() {
    sinks().capture = outer_;
}

std::vector<std::string> Capture::texts(Level level) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// Compares the whole text, not a part of it.
bool Capture::contains(Level level, std::string_view text) const {
    for (const Entry& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

size_t Capture::count(Level level) const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.level == level;
    return n;
}

}  // namespace engine::log
