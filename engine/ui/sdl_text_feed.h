#pragma once
// Typed text for the UI from SDL: while a text input field has focus it takes SDL's text
// events (what a keyboard or an IME commits) and the editing keys, and starts and stops SDL's
// text input with the focus. Every other event goes on to the next filter (the debug panel).
//
//   engine::SdlTextFeed feed(ui, debugPanel);  // debugPanel may be null
//   sdlInput.setFilter(&feed);
#include "engine/input/sdl_input_source.h"
#include "engine/ui/ui_system.h"

namespace engine {

class SdlTextFeed final : public SdlEventFilter, public TextInputHost {
public:
    SdlTextFeed(UiSystem& ui, SdlEventFilter* next);
    ~SdlTextFeed() override;
    SdlTextFeed(const SdlTextFeed&) = delete;
    SdlTextFeed& operator=(const SdlTextFeed&) = delete;

    bool takeEvent(const SDL_Event& event) override;
    void startTextInput() override;
    void stopTextInput() override;

private:
    UiSystem& ui_;
    SdlEventFilter* next_;
};

}  // namespace engine
