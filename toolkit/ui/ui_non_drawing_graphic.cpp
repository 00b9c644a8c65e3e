/*
 * Leaves both the graphic key and the mesh untouched, adding no geometry.
 */
#include "toolkit/ui/ui_non_drawing_graphic.h"

namespace toolkit {

void UINonDrawingGraphic::describe(engine::GraphicKey&, engine::UiResources&) {}

void UINonDrawingGraphic::build(engine::UiMesh&, engine::UiResources&, const engine::UiRect&) {}

}  // namespace toolkit
