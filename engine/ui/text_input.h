#pragma once
// A single-line text input field. A click focuses it: the platform's text input starts (an
// on-screen keyboard, an IME), typed text goes in at the caret, which blinks in the field's
// label; a press elsewhere, or Enter, ends it. The label shows the text, the placeholder shows
// while it is empty.
//
//   {"type": "TextInput", "textLabel": "@Text", "placeholder": "@Hint", "caret": "@Caret"}
// The caret is an image below the label, anchored to its left edge (anchors [0, 0] to [0, 1]).
#include <string>

#include "engine/core/component.h"
#include "engine/core/value_event.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;
class Image;
class TextLabel;

enum class TextKey { Backspace, Delete, Left, Right, Home, End, Submit };

class TextInput final : public Component, public PointerHandler {
public:
    std::string text;
    Ref<TextLabel> textLabel;
    Ref<Graphic> placeholder;
    Ref<Image> caret;
    int maxLength = 0;  // code points; 0: no limit
    bool interactable = true;
    float caretBlinkSeconds = 0.5f;  // on for this long, then off as long
    ValueEvent<std::string_view> onValueChanged;
    ValueEvent<std::string_view> onSubmit;

    void visitFields(FieldVisitor& v) override;
    void update() override;
    void onDisable() override;

    bool takesPointer() const override;
    void onPointerClick(const PointerEvent& e) override;

    bool focused() const { return focused_; }
    // Called by the UI system, which keeps one field focused at a time.
    void setFocused(bool focused);
    // Text typed or committed by an IME, inserted at the caret.
    void insertText(std::string_view utf8);
    void pressKey(TextKey key);
    // The caret, as a byte offset into `text` (on a character boundary).
    size_t caretOffset() const { return caret_; }

private:
    void changed();
    void placeCaret();

    size_t caret_ = 0;
    bool focused_ = false;
    float blinkClock_ = 0;
    std::string shown_;  // what the label was given last
};

}  // namespace engine
