#include "game/screens/register_screens_types.h"

#include "engine/core/type_registry.h"
#include "game/screens/ui_coins.h"
#include "game/screens/ui_level_sections_progression.h"
#include "game/screens/ui_section.h"

namespace game {

void registerScreensTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<UICoins>("UICoins");
    types.add<UILevelSectionsProgression>("UILevelSectionsProgression");
    types.add<UISection>("UISection");
}

}  // namespace game
