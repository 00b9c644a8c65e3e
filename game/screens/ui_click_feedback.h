#pragma once
// A click sound and a small haptic tick for every button and toggle below its object (inactive
// ones included), found when it is created.
//
//   {"type": "UIClickFeedback", "clickSound": {"clip": "audio/click.json", "group": "SFX"}}
#include "engine/core/component.h"
#include "toolkit/device/sfx.h"

namespace game {

class UIClickFeedback : public engine::Component {
public:
    toolkit::SFX clickSound;

    // The sound and the tick, as a click gives them.
    void Click();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
};

}  // namespace game
