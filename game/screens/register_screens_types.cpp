/*
 * Enters the screens' component classes in the engine's type registry, each under the name that
 * content gives as its "type". It is called from registerGameTypes, whose guard makes it run once.
 */
#include "game/screens/register_screens_types.h"

#include "engine/core/type_registry.h"
#include "game/screens/game_pause.h"
#include "game/screens/ui_click_feedback.h"
#include "game/screens/ui_coins.h"
#include "game/screens/ui_core_game.h"
#include "game/screens/ui_debug.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_hud.h"
#include "game/screens/ui_level_sections_progression.h"
#include "game/screens/ui_main_menu.h"
#include "game/screens/ui_menu.h"
#include "game/screens/ui_pause_menu.h"
#include "game/screens/ui_quit_menu.h"
#include "game/screens/ui_root_controller.h"
#include "game/screens/ui_section.h"
#include "game/screens/ui_victory.h"

namespace game {

void registerScreensTypes() {
    // Taken by reference, so the entries go into the shared registry and not into a copy.
    engine::ComponentTypes& types = engine::componentTypes();
    // The string is what data files are matched against, separately from the class name: renaming
    // a class must leave it as it is, or content using the old name no longer finds its type.
    types.add<UIRootController>("UIRootController");
    types.add<UIMainMenu>("UIMainMenu");
    types.add<UICoreGame>("UICoreGame");
    types.add<UIGameOver>("UIGameOver");
    types.add<UIVictory>("UIVictory");
    types.add<UIHud>("UIHud");
    types.add<UIPauseMenu>("UIPauseMenu");
    types.add<UIQuitMenu>("UIQuitMenu");
    types.add<GamePause>("GamePause");
    types.add<UIClickFeedback>("UIClickFeedback");
    types.add<UICoins>("UICoins");
    types.add<UILevelSectionsProgression>("UILevelSectionsProgression");
    types.add<UISection>("UISection");
    types.add<UIDebug>("UIDebug");
    types.add<UIMenu>("UIMenu");
}

}  // namespace game
