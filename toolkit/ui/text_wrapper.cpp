/*
 * Passes one string on to a list of labels. The list is either given in data or gathered once from
 * the object's children; creation triggers the gathering, and setText repeats the call in case it
 * comes first.
 */
#include "toolkit/ui/text_wrapper.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace toolkit {

void TextWrapper::onCreate() {
    collect();
}

void TextWrapper::collect() {
    // autoFindDone makes the search happen once, so later calls keep the same list.
    if (!autoFind || autoFindDone) return;
    std::vector<engine::TextLabel*> found;
    gameObject().getComponentsInChildren(found, false);
    // Replaces whatever uiTexts held, including entries from data.
    uiTexts.assign(found.begin(), found.end());
    autoFindDone = true;
}

void TextWrapper::setText(std::string_view value) {
    _text = value;
    collect();
    for (const engine::Ref<engine::TextLabel>& ref : uiTexts) {
        // A reference that no longer resolves is skipped; the other labels still get the text.
        if (engine::TextLabel* label = ref.get()) label->text = value;
    }
}

void TextWrapper::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "autoFind", autoFind);
    engine::visit(v, "uiTexts", uiTexts);
    engine::visit(v, "autoFindDone", autoFindDone, engine::kFieldRuntime);
    engine::visit(v, "text", _text, engine::kFieldRuntime);
}

bool TextWrapper::invokeWith(std::string_view method, const engine::CallArgument& argument) {
    // Null when the argument holds another type, so "SetText" with a number returns false and
    // changes nothing.
    const auto* value = std::get_if<std::string_view>(&argument);
    if (method != "SetText" || !value) return false;
    setText(*value);
    return true;
}

}  // namespace toolkit
