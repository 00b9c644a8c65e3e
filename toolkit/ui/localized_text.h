#pragma once
// Keeps the text of its object in the current language: the text of `key` written through the
// object's TextWrapper before the first frame and after every change of language.
//
//   {"type": "LocalizedText", "key": "main_menu_play"}
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value_event.h"
#include "toolkit/ui/text_wrapper.h"

namespace toolkit {

class LocalizedText : public engine::Component, public engine::TakesArguments {
public:
    std::string key;
    engine::Ref<TextWrapper> text;

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    // "ChangeKey" with a string from data.
    bool invokeWith(std::string_view method, const engine::CallArgument& argument) override;

    void ChangeKey(std::string_view newKey);
    void ApplyLocalization();
};

}  // namespace toolkit
