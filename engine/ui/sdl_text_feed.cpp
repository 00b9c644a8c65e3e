/*
 * Turns SDL events into text and editing keys for the UI's focused field. The object registers
 * itself as the UI's text input host for its whole lifetime, so the UiSystem must outlive it. An
 * event is offered to the next filter first, and reaches the focused field when that one declines
 * it.
 */
#include "engine/ui/sdl_text_feed.h"

#include <SDL2/SDL.h>

namespace engine {

SdlTextFeed::SdlTextFeed(UiSystem& ui, SdlEventFilter* next) : ui_(ui), next_(next) {
    ui_.setTextInputHost(this);
}

SdlTextFeed::~SdlTextFeed() {
    ui_.setTextInputHost(nullptr);
}

void SdlTextFeed::startTextInput() {
    SDL_StartTextInput();
}

void SdlTextFeed::stopTextInput() {
    SDL_StopTextInput();
}

bool SdlTextFeed::takeEvent(const SDL_Event& event) {
    if (next_ && next_->takeEvent(event)) return true;
    // With no field focused nothing is consumed here, so Backspace or the arrows stay available to
    // the caller.
    if (!ui_.focused()) return false;
    if (event.type == SDL_TEXTINPUT) return ui_.typeText(event.text.text);
    if (event.type == SDL_TEXTEDITING) return true;  // the IME's composition: shown by the IME
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            return ui_.pressKey(TextKey::Backspace);
        case SDLK_DELETE:
            return ui_.pressKey(TextKey::Delete);
        case SDLK_LEFT:
            return ui_.pressKey(TextKey::Left);
        case SDLK_RIGHT:
            return ui_.pressKey(TextKey::Right);
        case SDLK_HOME:
            return ui_.pressKey(TextKey::Home);
        case SDLK_END:
            return ui_.pressKey(TextKey::End);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui_.pressKey(TextKey::Submit);
        default:
            return false;
    }
}

}  // namespace engine
