/*
 * Adds the UI component classes to the component type registry, each under the name that data uses
 * for it, so renaming a string here breaks data that already carries the old name.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace engine {

void registerUiTypes() {
    // Held by reference, so the additions reach the registry itself and not a copy.
    ComponentTypes& types = componentTypes();
    types.add<Canvas>("Canvas");
    types.add<ScreenRect>("ScreenRect");
    types.add<GroupAlpha>("GroupAlpha");
    types.add<Image>("Image");
    types.add<TextLabel>("TextLabel");
    types.add<Button>("Button");
    types.add<Toggle>("Toggle");
    types.add<TextInput>("TextInput");
    types.add<ScrollView>("ScrollView");
}

}  // namespace engine
