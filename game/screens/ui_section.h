#pragma once
// One marker of the section progress bar: its animator shows whether it is the current
// section and whether it is complete (bools "Current" and "Complete"); the start and the last
// marker carry a level number.
//
//   {"type": "UISection", "anim": "@Marker", "levelTxt": "@Number", "levelCont": "@Badge"}
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/ui/text_wrapper.h"

namespace game {

class UISection : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // optional
    engine::Ref<toolkit::TextWrapper> levelTxt;
    engine::Ref<engine::GameObject> levelCont;  // inactive unless a level is set

    // Shows `level` (its decimal digits) and its container.
    void SetLevel(std::int64_t level);
    // Sets the animator's bools when it has a controller and is active and enabled; otherwise
    // the marker keeps its look.
    void Refresh(bool current, bool complete);
    void Setup() {}

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
