/*
 * Passes SDL events into ImGui's input state, with the mouse buttons taking a detour. feed()
 * writes position, wheel, keys and text straight into the ImGuiIO, but notes button changes in
 * buttons_, from which beginFrame() decides what each button shows in the coming frame. The order
 * per frame is the events, then beginFrame(), then ImGui's new frame; mapKeys() has to run before
 * ImGui looks up its editing keys.
 */
#include "engine/debug/imgui_sdl_feed.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace engine {
namespace {

// ImGui's order is left 0, right 1, middle 2, while SDL numbers the middle button before the
// right. -1 marks the other buttons, for which buttons_ has no entry.
int buttonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// The values are scancodes because feed() indexes KeysDown by scancode; keycodes would point at
// the wrong entries.
void ImGuiSdlFeed::mapKeys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

void ImGuiSdlFeed::feed(ImGuiIO& io, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            io.MousePos = ImVec2(float(e.button.x), float(e.button.y));
            const int b = buttonIndex(e.button.button);
            if (b < 0) break;
            Button& button = buttons_[size_t(b)];
            button.held = e.type == SDL_MOUSEBUTTONDOWN;
            // Capped at 2, so a burst of clicks during a slow frame leaves at most a double-click
            // to play back.
            if (button.held) button.presses = std::min(button.presses + 1, 2);
            break;
        }
        case SDL_MOUSEWHEEL:
            // Added up, since several wheel events can arrive before ImGui reads the sum.
            io.MouseWheelH += float(e.wheel.x);
            io.MouseWheel += float(e.wheel.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = e.key.keysym.scancode;
            if (key >= 0 && key < int(IM_ARRAYSIZE(io.KeysDown)))
                io.KeysDown[key] = e.type == SDL_KEYDOWN;
            const Uint16 mod = e.key.keysym.mod;
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
            break;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // -FLT_MAX tells ImGui there is no mouse position, so nothing stays hovered.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            break;
        default:
            break;
    }
}

// A double-click between two frames leaves presses at 2 and held false: the next frames show down
// (1 left), up, down (0 left), then up, taken from held.
void ImGuiSdlFeed::beginFrame(ImGuiIO& io) {
    for (size_t b = 0; b < buttons_.size(); ++b) {
        Button& button = buttons_[b];
        if (button.presses > 0 && !button.shown) {
            --button.presses;
            button.shown = true;
        } else if (button.presses > 0) {
            button.shown = false;  // the release between two presses
        } else {
            button.shown = button.held;
        }
        io.MouseDown[b] = button.shown;
    }
}

void ImGuiSdlFeed::reset(ImGuiIO& io) {
    // Presses not yet shown go too, so no old click plays back afterwards.
    buttons_.fill({});
    for (bool& down : io.MouseDown) down = false;
    for (bool& down : io.KeysDown) down = false;
    io.KeyShift = io.KeyCtrl = io.KeyAlt = io.KeySuper = false;
}

}  // namespace engine
