/*
 * Edits a UTF-8 string at a caret and shows it through a label, a placeholder and a caret image.
 * Typing and keys change the text and the byte offset caret_ at once, and changed() reports each
 * edit; update() later copies the text to the label and places the mark. Focus goes through the
 * scene's UiSystem when there is one, otherwise the field sets its own flag. The text is public
 * and may shrink between calls, so the editing methods first clamp caret_ to its size.
 */
#include "engine/ui/text_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_looks.h"

namespace engine {
namespace {

// True for bytes of the form 10xxxxxx: "é" is C3 A9, and only A9 matches.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Steps back over a whole character: in "aé" (3 bytes) from 3 it passes the continuation byte at 2
// and stops at 1.
size_t previousBoundary(const std::string& s, size_t at) {
    if (at == 0) return 0;
    do --at;
    while (at > 0 && continuation(s[at]));
    return at;
}

size_t nextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    do ++at;
    while (at < s.size() && continuation(s[at]));
    return at;
}

size_t codePoints(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

}  // namespace

void TextInput::visitFields(FieldVisitor& v) {
    visit(v, "text", text);
    visit(v, "textLabel", textLabel);
    visit(v, "placeholder", placeholder);
    visit(v, "caret", caret);
    visit(v, "maxLength", maxLength, Limits<int>{0, 100000});
    visit(v, "interactable", interactable);
    visit(v, "caretBlinkSeconds", caretBlinkSeconds, Limits<float>{0.01f, 10.0f});
    visit(v, "onValueChanged", onValueChanged);
    visit(v, "onSubmit", onSubmit);
}

bool TextInput::takesPointer() const {
    return widgetInteractable(gameObject(), interactable);
}

void TextInput::onPointerClick(const PointerEvent&) {
    if (UiSystem* ui = scene().service<UiSystem>()) {
        ui->focus(this);
    } else {
        setFocused(true);
    }
}

void TextInput::onDisable() {
    if (!focused_) return;
    if (UiSystem* ui = scene().service<UiSystem>()) ui->focus(nullptr);
    // Cleared here too, for a scene without a UiSystem.
    focused_ = false;
}

void TextInput::setFocused(bool focused) {
    // Only gaining focus moves the caret to the end; a repeated call leaves it in place and
    // restarts the blink.
    if (focused && !focused_) caret_ = text.size();
    focused_ = focused;
    blinkClock_ = 0;
}

void TextInput::insertText(std::string_view utf8) {
    if (utf8.empty()) return;
    caret_ = std::min(caret_, text.size());
    std::string_view adding = utf8;
    if (maxLength > 0) {
        // The min keeps the unsigned subtraction from wrapping when the text is already over the
        // limit. With maxLength 5 and 3 characters present, room is 2, and "aéb" is cut to its
        // first 3 bytes, never inside a character.
        const size_t room = size_t(maxLength) - std::min(size_t(maxLength), codePoints(text));
        size_t end = 0, count = 0;
        while (end < adding.size() && count < room) {
            ++end;
            while (end < adding.size() && continuation(adding[end])) ++end;
            ++count;
        }
        adding = adding.substr(0, end);
    }
    if (adding.empty()) return;
    text.insert(caret_, adding);
    caret_ += adding.size();
    changed();
}

void TextInput::pressKey(TextKey key) {
    caret_ = std::min(caret_, text.size());
    switch (key) {
        case TextKey::Backspace:
            if (caret_ == 0) return;
            {
                const size_t from = previousBoundary(text, caret_);
                text.erase(from, caret_ - from);
                caret_ = from;
            }
            changed();
            return;
        case TextKey::Delete:
            if (caret_ >= text.size()) return;
            text.erase(caret_, nextBoundary(text, caret_) - caret_);
            changed();
            return;
        case TextKey::Left:
            caret_ = previousBoundary(text, caret_);
            break;
        case TextKey::Right:
            caret_ = nextBoundary(text, caret_);
            break;
        case TextKey::Home:
            caret_ = 0;
            break;
        case TextKey::End:
            caret_ = text.size();
            break;
        case TextKey::Submit:
            onSubmit.invoke(text);
            // The handlers run while the field still has focus. If one of them has already taken
            // it away, focused_ is false and the UI's focus is left alone.
            if (UiSystem* ui = scene().service<UiSystem>(); ui && focused_) ui->focus(nullptr);
            focused_ = false;
            return;
    }
    blinkClock_ = 0;
}

void TextInput::changed() {
    blinkClock_ = 0;
    onValueChanged.invoke(text);
}

void TextInput::update() {
    // Compared with shown_ and not with the label's own text, so the label is written only when
    // this field's text changes.
    if (TextLabel* label = textLabel.get(); label && shown_ != text) {
        shown_ = text;
        label->text = text;
    }
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text.empty())
        hint->setEnabled(text.empty());
    blinkClock_ += time().unscaledDeltaTime;
    placeCaret();
}

void TextInput::placeCaret() {
    Image* mark = caret.get();
    if (!mark) return;
    // At 0.5 seconds the mark is on from 0 to 0.5 and off until 1.0; a clock of 1.2 leaves 0.2, so
    // on. Setting the clock to 0 therefore shows the caret at once.
    const bool on = focused_ && std::fmod(blinkClock_, 2 * caretBlinkSeconds) < caretBlinkSeconds;
    if (mark->enabled() != on) mark->setEnabled(on);
    TextLabel* label = textLabel.get();
    ScreenRect* r = mark->screenRect();
    if (!on || !label || !r) return;
    // caret_ counts bytes but caretX wants code points: offset 3 in "aéb" is index 2. substr also
    // accepts an offset past the end.
    const float x = label->caretX(codePoints(std::string_view(text).substr(0, caret_)));
    if (r->anchoredPosition.x != x) r->anchoredPosition.x = x;
}

}  // namespace engine
