/*
 * Drains SDL's event queue on each poll and translates it into Input's events. The filter, if set,
 * sees an event first, and what it takes goes no further, apart from quit and window events. Mouse
 * positions and finger positions, which SDL gives as fractions of the window, both become pixels
 * from the bottom-left. Between polls, used_ and fingers_ remember which SDL finger holds which
 * slot.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

namespace engine {

// Input wants small finger numbers, so an SDL finger id takes the lowest free slot until it lifts:
// with 0 and 2 in use, the next finger gets 1. -1 means that the finger is unknown or that no slot
// is free.
int SdlInputSource::fingerSlot(int64_t sdlFinger, bool create) {
    for (int i = 0; i < Input::kMaxTouches; ++i)
        if (used_[size_t(i)] && fingers_[size_t(i)] == sdlFinger) return i;
    if (!create) return -1;
    for (int i = 0; i < Input::kMaxTouches; ++i) {
        if (used_[size_t(i)]) continue;
        used_[size_t(i)] = true;
        fingers_[size_t(i)] = sdlFinger;
        return i;
    }
    return -1;
}

void SdlInputSource::poll(Input& input, int) {
    const float h = float(input.screenHeight());
    const float w = float(input.screenWidth());
    // SDL's y grows downwards; ours upwards from the bottom-left corner.
    const auto mousePoint = [&](int x, int y) { return Vec2(float(x), h - float(y)); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool taken = filter_ && filter_->takeEvent(e);
        if (taken && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
            case SDL_QUIT:
                input.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    input.screenResized(e.window.data1, e.window.data2);
                // One change may send several of these; Input keeps one flag per key and frame, so
                // they merge when they arrive together.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    input.keyPress(Key::FocusLost);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    input.keyPress(Key::FocusGained);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.keyPress(Key::FocusLost);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                input.keyPress(Key::FocusGained);
                break;
            case SDL_KEYDOWN:
                // Holding R sends repeats, which must not restart again and again.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_r) input.keyPress(Key::Restart);
                break;
            case SDL_KEYUP:
                // A phone's back button acts when it is let go, and so does Escape here.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    input.keyPress(Key::Back);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also make mouse events out of touches; the finger events below cover
                // those, and they would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = true;
                input.pointerDown(0, mousePoint(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // A mouse moving with the button up has no counterpart in a touch.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                input.pointerMove(0, mousePoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = false;
                input.pointerUp(0, mousePoint(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a down may claim a slot, so moves and releases of an unknown finger are
                // ignored.
                const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                // On 540 by 960, x 0.5 and y 0.25 give (270, 720).
                const Vec2 p(e.tfinger.x * w, (1.0f - e.tfinger.y) * h);
                if (e.type == SDL_FINGERDOWN)
                    input.pointerDown(slot, p);
                else if (e.type == SDL_FINGERMOTION)
                    input.pointerMove(slot, p);
                else {
                    input.pointerUp(slot, p);
                    used_[size_t(slot)] = false;
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
