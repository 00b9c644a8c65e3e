/*
 * Turns queued raw events into one steady set of touches, keys and screen size per frame. inject()
 * only queues; step() drops finished touches, polls the sources, records what came in, runs
 * apply() over the events held back last frame and then the new ones, and works out the deltas
 * last. touches_, previous_ and began_ are parallel arrays, valid up to touchCount_.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input_recorder.h"

namespace engine {

std::span<const std::string_view> enumNames(TouchPhase) {
    // In the order of the enum's values; static, so the returned span stays valid.
    static constexpr std::array<std::string_view, 5> names = {"Began", "Moved", "Stationary",
                                                              "Ended", "Canceled"};
    return names;
}

Input::Input(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    queue_.reserve(64);
    deferred_.reserve(kMaxTouches);
    taking_.reserve(64);
}

void Input::inject(const InputEvent& event) {
    queue_.push_back(event);
}

// Only the pointer is kept, so a source has to be removed before it is destroyed. Adding it again
// does nothing, or it would be polled twice a frame.
void Input::addSource(TouchSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void Input::removeSource(TouchSource& source) {
    std::erase(sources_, &source);
}

void Input::setScreenSize(int width, int height) {
    // A zero or negative side keeps its old value, independently of the other side.
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
}

void Input::beginFrame(Scene& scene) {
    step(scene.time().frameCount);
}

Touch* Input::find(int finger) {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[size_t(i)].fingerId == finger) return &touches_[size_t(i)];
    return nullptr;
}

void Input::step(int frame) {
    // Touches that ended last frame go; the others start the frame unchanged.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        const Touch& t = touches_[size_t(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        touches_[size_t(kept)] = t;
        touches_[size_t(kept)].phase = TouchPhase::Stationary;  // Moved if it moves below
        previous_[size_t(kept)] = t.position;
        began_[size_t(kept)] = false;
        ++kept;
    }
    touchCount_ = kept;
    keys_.fill(false);

    // Polled before the swap, so what the sources inject still counts in this frame.
    for (TouchSource* s : sources_) s->poll(*this, frame);
    taking_.swap(queue_);
    queue_.clear();
    // Recorded before the deferred events join, so an event held back is written once, and a
    // replay holds it back again.
    if (recorder_)
        for (const InputEvent& e : taking_) recorder_->record(frame, e);

    // apply() may push to deferred_, so the loop must walk another vector.
    std::swap(deferred_, queue_);  // deferred releases first, into a spare buffer
    for (const InputEvent& e : queue_) apply(e);
    queue_.clear();
    for (const InputEvent& e : taking_) apply(e);
    taking_.clear();

    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[size_t(i)];
        // A touch that goes down at x 100 and moves to 104 in the same frame reports no delta; the
        // next frame measures from 104.
        t.deltaPosition = began_[size_t(i)] ? Vec2(0.0f) : t.position - previous_[size_t(i)];
        if (t.phase == TouchPhase::Stationary)
            t.phase = t.deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyPress:
            // The key's value is the index, so a new Key needs a longer keys_.
            keys_[size_t(e.key)] = true;
            return;
        case InputEventType::ScreenSize:
            setScreenSize(int(e.position.x), int(e.position.y));
            return;
        default:
            break;
    }
    Touch* t = find(e.finger);
    const size_t index = t ? size_t(t - touches_.data()) : size_t(touchCount_);
    if (e.type == InputEventType::Down) {
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            t->position = e.position;  // a second press without a release: the same touch
            return;
        }
        if (t || touchCount_ == kMaxTouches) {
            deferred_.push_back(e);  // this finger's last touch ends first
            return;
        }
        touches_[index] = Touch{e.finger, e.position, Vec2(0.0f), TouchPhase::Began};
        previous_[index] = e.position;
        began_[index] = true;
        ++touchCount_;
        return;
    }
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // pointerCancel() gives no position, so the touch keeps its last one.
    if (e.type != InputEventType::Cancel) t->position = e.position;
    if (e.type == InputEventType::Move) return;
    if (began_[index]) {
        // Keep the Began phase visible for this frame; the release shows next frame.
        deferred_.push_back(e);
        return;
    }
    t->phase = e.type == InputEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
}

}  // namespace engine
