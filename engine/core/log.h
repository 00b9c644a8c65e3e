#pragma once
// Debug log: info, warning and error lines with an optional context object.
// Lines go to stderr and, once a file is set, to the log file in the data folder.
// Tests capture the exact texts with log::Capture.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class EngineObject;
}

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

void info(std::string_view text, const EngineObject* context = nullptr);
void warning(std::string_view text, const EngineObject* context = nullptr);
void error(std::string_view text, const EngineObject* context = nullptr);
void write(Level level, std::string_view text, const EngineObject* context = nullptr);

// Appends every later line to this file (created with its folders); an empty path stops it.
// At 1 MB the file is renamed "<file>.1" (replacing the one before) and a new one begun.
bool setFile(const std::filesystem::path& file);
// Lines below this level are not printed to stderr (they are still captured and filed).
void setStderrLevel(Level level);

const char* levelName(Level level);

// Collects every line written while it lives. Captures nest; the innermost one also keeps
// the lines off stderr when quiet.
class Capture {
public:
    explicit Capture(bool quiet = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> texts(Level level) const;
    bool contains(Level level, std::string_view text) const;
    size_t count(Level level) const;
    void clear() { entries_.clear(); }

private:
    friend void write(Level, std::string_view, const EngineObject*);
    std::vector<Entry> entries_;
    bool quiet_;
    Capture* outer_;
};

}  // namespace engine::log
