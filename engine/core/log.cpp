#include "engine/core/log.h"

#include <cstdio>
#include <fstream>

#include "engine/core/engine_object.h"

namespace engine::log {
namespace {

struct Sinks {
    std::ofstream file;
    Level stderrLevel = Level::Info;
    Capture* capture = nullptr;
};

Sinks& sinks() {
    // Process-wide on purpose: one log for the program (stderr, the log file, a test's capture).
    static Sinks s;
    return s;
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
    for (Capture* c = s.capture; c; c = c->outer_) {
        c->entries_.push_back({level, std::string(text), contextName});
    }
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
        s.file.flush();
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

bool setFile(const std::filesystem::path& file) {
    Sinks& s = sinks();
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
    return s.file.is_open();
}

void setStderrLevel(Level level) {
    sinks().stderrLevel = level;
}

Capture::Capture(bool quiet) : quiet_(quiet), outer_(sinks().capture) {
    sinks().capture = this;
}

Capture::~Capture() {
    sinks().capture = outer_;
}

std::vector<std::string> Capture::texts(Level level) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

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
