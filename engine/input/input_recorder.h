#pragma once
// Recording and replaying the raw input stream, one event per line with its frame number:
//   # deflect input 1
//   12 down 0 270 480
//   13 move 0 272.5 470
//   20 up 0 272.5 470
//   31 cancel 1
//   40 key back          (or: key restart)
//   41 screen 540 960
// Frames are the scene's frame counts; an InputScript injects each event into the frame it was
// recorded in, so the replay produces the same touch phases in the same frames. A scene's
// first frame is 1; events of frame 0 (before it) are played in it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/files.h"

namespace engine {

// The recording goes to a temporary file next to its place and takes that place when closed,
// so a run that cannot write it whole (a full disk) leaves no truncated recording behind.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();  // closes; a failure is logged
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts the recording of `file` (an older one stays until close). False and why when it
    // cannot.
    bool open(const std::filesystem::path& file, std::string& error);
    void record(int frame, const InputEvent& event);
    // Puts the recording in place. False and why when any of it could not be written; the file
    // is then as it was before open().
    bool close(std::string& error);
    bool isOpen() const { return file_.isOpen(); }

private:
    AtomicFile file_;
};

struct ScriptedEvent {
    int frame = 0;
    InputEvent event;
};

// The text of one event line (without the newline), and back; false for a malformed line.
std::string formatInputEvent(int frame, const InputEvent& event);
bool parseInputEvent(const std::string& line, ScriptedEvent& out);

class InputScript final : public TouchSource {
public:
    // False and "<file>: ..." for a missing file or a folder, "<file>:<line>: ..." for a
    // malformed line (quoted up to 200 characters).
    bool load(const std::filesystem::path& file, std::string& error);
    void setEvents(std::vector<ScriptedEvent> events);

    void poll(Input& input, int frame) override;
    // Every event was replayed.
    bool finished() const { return next_ >= events_.size(); }
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;  // by frame, in recorded order within a frame
    size_t next_ = 0;
};

}  // namespace engine
