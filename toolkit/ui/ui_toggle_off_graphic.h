#pragma once
// Shows a graphic while a toggle is off (the "off" look beside the toggle's own check graphic).
//
//   {"type": "UIToggleOffGraphic", "offGraphic": "@Crossed"}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace toolkit {

class UIToggleOffGraphic : public engine::Component {
public:
    engine::Ref<engine::Graphic> offGraphic;
    engine::Ref<engine::Toggle> toggle;  // none: the toggle on its own object

    void onCreate() override;
    void visitFields(engine::FieldVisitor& v) override;

private:
    void refresh();
};

}  // namespace toolkit
