#pragma once
// Graphics that draw nothing yet take part in the hit test by their rectangle: an invisible
// touch target (UITouchable), or an invisible hit area that costs no rendering
// (UINonDrawingGraphic). Both build an empty mesh.
//
//   {"type": "UITouchable"}, {"type": "UIInputBlocker"}
#include "engine/ui/graphic.h"

namespace toolkit {

class UINonDrawingGraphic : public engine::Graphic {
protected:
    void describe(engine::GraphicKey& key, engine::UiResources& resources) override;
    void build(engine::UiMesh& mesh, engine::UiResources& resources,
               const engine::UiRect& rect) override;
};

// Every point of its rectangle is a hit (the hit test filters no alpha).
class UITouchable final : public UINonDrawingGraphic {};

}  // namespace toolkit
