#pragma once
// Writes one string into every text label below it: with autoFind, the labels on its object
// and its active descendants when it is created (labels activated or added later are not
// picked up); otherwise those listed in uiTexts.
//
//   {"type": "TextWrapper"}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value_event.h"
#include "engine/ui/text_label.h"

namespace toolkit {

class TextWrapper : public engine::Component, public engine::TakesArguments {
public:
    bool autoFind = true;
    std::vector<engine::Ref<engine::TextLabel>> uiTexts;
    bool autoFindDone = false;

    const std::string& text() const { return _text; }
    void setText(std::string_view value);

    void onCreate() override;
    void visitFields(engine::FieldVisitor& v) override;
    // "SetText" with a string from data.
    bool invokeWith(std::string_view method, const engine::CallArgument& argument) override;

private:
    void collect();

    std::string _text;
};

}  // namespace toolkit
