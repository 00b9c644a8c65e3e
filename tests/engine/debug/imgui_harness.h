/*
 * Lets a test drive ImGui widgets by input alone. The button, motion, key and text helpers build
 * SDL events and pass them to send(), which gives them to the feed; the next frame() lets the feed
 * prepare the IO and then lays out the widgets. An event therefore needs a frame() after it before
 * a widget can respond.
 */
#pragma once
// A headless ImGui context for tests: a fixed display size, no GPU, and input handed in as SDL
// events through the same feed the debug panel uses. Each frame() lays out one full-screen window.
#include <SDL.h>
#include <imgui.h>

#include <string>

#include "engine/debug/imgui_sdl_feed.h"

namespace engine::testing_ui {

class ImGuiHarness {
public:
    ImGuiHarness() : context_(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800, 600);
        // Without a file name ImGui neither loads nor saves window settings, so runs do not affect
        // one another.
        io.IniFilename = nullptr;
        // NewFrame() needs a built font atlas, and there is no renderer here to build it.
        io.Fonts->Build();
        ImGuiSdlFeed::mapKeys(io);
    }
    ~ImGuiHarness() { ImGui::DestroyContext(context_); }
    ImGuiHarness(const ImGuiHarness&) = delete;
    ImGuiHarness& operator=(const ImGuiHarness&) = delete;

    template <class Draw>
    void frame(Draw&& draw) {
        // The current context is global to ImGui, so another one may have been set since the last
        // frame.
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        feed_.beginFrame(io);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("fields", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        draw();
        ImGui::End();
        ImGui::Render();
    }

    void send(const SDL_Event& e) { feed_.feed(ImGui::GetIO(), e); }

    void button(ImVec2 at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        send(e);
    }
    void move(ImVec2 to) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(to.x);
        e.motion.y = int(to.y);
        send(e);
    }
    void key(SDL_Scancode key, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        e.key.keysym.mod = mod;
        send(e);
    }
    void text(const std::string& typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text buffer is 32 bytes: longer input is cut to 31, and the zeroed event supplies
        // the terminator.
        typed.copy(e.text.text, sizeof(e.text.text) - 1);
        send(e);
    }

private:
    ImGuiContext* context_;
    ImGuiSdlFeed feed_;
};

}  // namespace engine::testing_ui
