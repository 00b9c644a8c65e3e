/*
 * Writes raw input events as text lines and plays them back. formatInputEvent() and
 * parseInputEvent() are counterparts, so a word changed in one must change in the other. Recording
 * runs from open() through record() to close(), which commits the file. Replaying starts with
 * load() or setEvents(), after which poll() injects the events as their frames come up; it only
 * moves forward through events_, so it expects rising frame numbers.
 */
#include "engine/input/input_recorder.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

// A malformed line is quoted in the error up to this many characters: enough to recognise it,
// without echoing a whole file that has no line breaks.
constexpr size_t kMaxEchoedLine = 120;

// The line as it may be shown on a terminal: cut at a character boundary, control characters
// (which could drive the terminal) replaced.
std::string echoedLine(const std::string& line) {
    // A three-byte character at bytes 119 to 121 makes byte 120 a continuation byte, so the cut
    // steps back to 119 and drops the character whole.
    size_t cut = std::min(line.size(), kMaxEchoedLine);
    while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;  // inside a UTF-8 sequence
    std::string shown = line.substr(0, cut);
    // Compared as unsigned, since a signed char would make the bytes of UTF-8 characters negative
    // and turn them into '?'.
    for (char& c : shown)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = '?';
    if (cut < line.size()) shown += "... (" + std::to_string(line.size()) + " characters)";
    return shown;
}

const char* pointerWord(InputEventType type) {
    switch (type) {
        case InputEventType::Down:
            return "down";
        case InputEventType::Move:
            return "move";
        case InputEventType::Up:
            return "up";
        case InputEventType::Cancel:
            return "cancel";
        default:
            return "";
    }
}

}  // namespace

std::string formatInputEvent(int frame, const InputEvent& e) {
    // A word, two ints and two %.9g floats after the frame number stay well below 160 characters.
    char line[160];
    switch (e.type) {
        case InputEventType::KeyPress:
            std::snprintf(line, sizeof line, "%d key %s", frame,
                          e.key == Key::Back          ? "back"
                          : e.key == Key::Restart     ? "restart"
                          : e.key == Key::FocusGained ? "focusgained"
                                                      : "focus");
            break;
        case InputEventType::ScreenSize:
            std::snprintf(line, sizeof line, "%d screen %d %d", frame, int(e.position.x),
                          int(e.position.y));
            break;
        case InputEventType::Cancel:
            std::snprintf(line, sizeof line, "%d cancel %d", frame, e.finger);
            break;
        default:
            // %.9g keeps every float exact.
            std::snprintf(line, sizeof line, "%d %s %d %.9g %.9g", frame, pointerWord(e.type),
                          e.finger, double(e.position.x), double(e.position.y));
            break;
    }
    return line;
}

// `out` may be half filled when the result is false, so it counts only on true.
bool parseInputEvent(const std::string& line, ScriptedEvent& out) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> out.frame >> word)) return false;
    InputEvent& e = out.event;
    // Fields a line does not give, such as the position of a cancel, get their defaults instead of
    // what `out` held before.
    e = InputEvent{};
    if (word == "key") {
        std::string name;
        if (!(in >> name)) return false;
        e.type = InputEventType::KeyPress;
        if (name == "back")
            e.key = Key::Back;
        else if (name == "restart")
            e.key = Key::Restart;
        else if (name == "focus")
            e.key = Key::FocusLost;
        else if (name == "focusgained")
            e.key = Key::FocusGained;
        else
            return false;
    } else if (word == "screen") {
        int w = 0, h = 0;
        if (!(in >> w >> h) || w <= 0 || h <= 0) return false;
        e.type = InputEventType::ScreenSize;
        e.position = Vec2(float(w), float(h));
    } else if (word == "cancel") {
        e.type = InputEventType::Cancel;
        if (!(in >> e.finger)) return false;
    } else {
        if (word == "down")
            e.type = InputEventType::Down;
        else if (word == "move")
            e.type = InputEventType::Move;
        else if (word == "up")
            e.type = InputEventType::Up;
        else
            return false;
        if (!(in >> e.finger >> e.position.x >> e.position.y)) return false;
    }
    // A leftover word makes the line malformed, so "31 cancel 1 5" is refused, and so is a
    // negative frame.
    std::string rest;
    return !(in >> rest) && out.frame >= 0;
}

InputRecorder::~InputRecorder() {
    std::string error;
    // A destructor cannot return the error; a caller who has to react to a failure calls close()
    // first.
    if (!close(error)) log::error(error);
}

bool InputRecorder::open(const std::filesystem::path& file, std::string& error) {
    if (!file_.open(file, error)) return false;
    // load() skips this line like any other that starts with #.
    file_.write("# deflect input 1\n");
    return true;
}

void InputRecorder::record(int frame, const InputEvent& event) {
    // Without an open file the event is dropped silently.
    if (!file_.isOpen()) return;
    file_.write(formatInputEvent(frame, event));
    file_.write("\n");
}

bool InputRecorder::close(std::string& error) {
    // Nothing open means nothing to save, which counts as success.
    if (!file_.isOpen()) return true;
    if (file_.commit(error)) return true;
    error = "input recording not saved: " + error;
    return false;
}

bool InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // With an error_code this does not throw; a missing file gives false here and goes on to
    // readFile().
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not an input script";
        return false;
    }
    std::string why;
    const std::optional<std::string> text = readFile(file, why);
    if (!text) {
        error = file.string() + ": cannot read input script" +
                (why.ends_with("not a regular file") ? " (not a regular file)" : "");
        return false;
    }
    // Collected aside, so a malformed line leaves the events set earlier untouched.
    std::vector<ScriptedEvent> events;
    std::istringstream in(*text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // getline() leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScriptedEvent e;
        if (!parseInputEvent(line, e)) {
            error = file.string() + ":" + std::to_string(number) +
                    ": not an input event: " + echoedLine(line);
            return false;
        }
        events.push_back(e);
    }
    setEvents(std::move(events));
    return true;
}

void InputScript::setEvents(std::vector<ScriptedEvent> events) {
    // Stable, because a down and an up in the same frame must keep their order. poll() relies on
    // the frames ascending.
    std::stable_sort(
        events.begin(), events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    events_ = std::move(events);
    next_ = 0;
}

// With events at frames 0, 1 and 3, frame 1 injects the first two, frame 2 none and frame 3 the
// last. If the first poll comes at frame 5, all three are skipped.
void InputScript::poll(Input& input, int frame) {
    // A scene counts its frames from 1: frame 0 is before the first one, and its events are
    // played in frame 1 rather than lost.
    const auto due = [frame](int eventFrame) {
        return eventFrame == frame || (eventFrame == 0 && frame == 1);
    };
    // Events of frames already gone (a script started late) are dropped, not bunched up.
    while (next_ < events_.size() && events_[next_].frame < frame && !due(events_[next_].frame))
        ++next_;
    while (next_ < events_.size() && due(events_[next_].frame))
        input.inject(events_[next_++].event);
}

}  // namespace engine
