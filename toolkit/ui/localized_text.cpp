/*
 * Writes the text of the key through the TextWrapper found at creation: at start, on each
 * OnLangChanged and on ChangeKey. The manager is looked up by scene each time and not kept.
 */
#include "toolkit/ui/localized_text.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "toolkit/ui/localization_manager.h"
#include "toolkit/ui/localization_utils.h"

namespace toolkit {

void LocalizedText::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "key", key);
}

void LocalizedText::onCreate() {
    text = gameObject().getComponent<TextWrapper>();
}

void LocalizedText::onStart() {
    // Applied once directly, because a language chosen before the listener is added sends it no
    // event.
    ApplyLocalization();
    if (LocalizationManager* manager = LocalizationManager::Instance(scene()))
        manager->OnLangChanged.addListener(*this, [this] { ApplyLocalization(); });
}

bool LocalizedText::invokeWith(std::string_view method, const engine::CallArgument& argument) {
    const auto* value = std::get_if<std::string_view>(&argument);
    // Both the name and a string argument are required; anything else is reported as not handled.
    if (method != "ChangeKey" || !value) return false;
    ChangeKey(*value);
    return true;
}

void LocalizedText::ChangeKey(std::string_view newKey) {
    key = newKey;
    ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
    TextWrapper* wrapper = text.get();
    if (!wrapper) return;
    if (key.empty()) {
        wrapper->setText("");
        return;
    }
    const LocalizationManager* manager = LocalizationManager::Instance(scene());
    // Without a manager the locale is null, and the text shows "#####".
    wrapper->setText(
        LocalizationUtils::Localize(manager ? manager->CurrentLocale() : nullptr, key));
}

}  // namespace toolkit
