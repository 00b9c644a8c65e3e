#pragma once
// Input: touches, the back and restart keys, and the screen size, read once per frame in the
// scene's beginFrame. It is also a scene service (scene.service<engine::Input>()).
//
// Positions are in pixels with the origin at the BOTTOM-LEFT corner of the screen (y grows
// upwards), like common game engines. The mouse acts as finger 0 on desktop.
//
// Raw events come from TouchSources polled at the start of each frame (SDL, a replayed script)
// or from inject() between frames (tests, tools). A finger goes Began (the frame it went down),
// then Moved or Stationary on each later frame, then Ended or Canceled for one frame; a press
// and release within one frame still shows Began, then Ended the next frame. touchCount()
// includes touches in their Ended or Canceled frame.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/types.h"

namespace engine {

class InputRecorder;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
std::span<const std::string_view> enumNames(TouchPhase);

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// FocusLost and FocusGained are no keys: the window lost the focus or was minimised (a phone's
// app went to the background), or got the focus back or was restored. They are read like keys,
// in the frame they happened, and scripted as "key focus" and "key focusgained".
enum class Key { Back, Restart, FocusLost, FocusGained };

enum class InputEventType { Down, Move, Up, Cancel, KeyPress, ScreenSize };

struct InputEvent {
    InputEventType type = InputEventType::Down;
    int finger = 0;       // Down, Move, Up, Cancel
    Vec2 position{0.0f};  // pointer position; ScreenSize: width, height
    Key key = Key::Back;  // KeyPress
    bool operator==(const InputEvent&) const = default;
};

class Input;

// Something that feeds raw events into the input at the start of each frame.
class TouchSource {
public:
    virtual ~TouchSource() = default;
    // `frame` is the scene's frame count of the frame starting.
    virtual void poll(Input& input, int frame) = 0;
};

class Input final : public SceneSystem {
public:
    static constexpr int kMaxTouches = 10;

    explicit Input(int screenWidth = 540, int screenHeight = 960);

    void beginFrame(Scene& scene) override;

    // Queues a raw event for the next frame (or the current one, from a TouchSource's poll).
    void inject(const InputEvent& event);
    void pointerDown(int finger, Vec2 position) {
        inject({InputEventType::Down, finger, position});
    }
    void pointerMove(int finger, Vec2 position) {
        inject({InputEventType::Move, finger, position});
    }
    void pointerUp(int finger, Vec2 position) { inject({InputEventType::Up, finger, position}); }
    void pointerCancel(int finger) { inject({InputEventType::Cancel, finger}); }
    void keyPress(Key key) { inject({InputEventType::KeyPress, 0, Vec2(0.0f), key}); }
    void screenResized(int width, int height) {
        inject({InputEventType::ScreenSize, 0, Vec2(float(width), float(height))});
    }

    void addSource(TouchSource& source);
    void removeSource(TouchSource& source);
    // Every event taken in a frame is also written to the recorder (null: none).
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    int touchCount() const { return touchCount_; }
    // In the order the fingers went down; 0 <= index < touchCount().
    const Touch& touch(int index) const { return touches_[size_t(index)]; }
    bool keyPressed(Key key) const { return keys_[size_t(key)]; }
    // The back key (Escape, a phone's back button) counts in the frame it is released.
    bool backReleased() const { return keyPressed(Key::Back); }
    bool restartPressed() const { return keyPressed(Key::Restart); }
    bool focusLost() const { return keyPressed(Key::FocusLost); }
    bool focusGained() const { return keyPressed(Key::FocusGained); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // The window was closed (from the SDL source).
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Applies the queued events as a new frame, without a scene (tools and tests).
    void step(int frame);

private:
    void apply(const InputEvent& e);
    Touch* find(int finger);

    std::vector<TouchSource*> sources_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;  // releases of fingers that went down in the same frame
    std::vector<InputEvent> taking_;
    std::array<Touch, kMaxTouches> touches_{};
    std::array<Vec2, kMaxTouches> previous_{};
    std::array<bool, kMaxTouches> began_{};
    std::array<bool, 4> keys_{};
    int touchCount_ = 0;
    int screenWidth_;
    int screenHeight_;
    bool quitRequested_ = false;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace engine
