/*
 * Adds four component types to the engine's registry by name; this has to run before
 * buildGameScene, which needs the types registered when it loads the scene.
 */
#include "game/flow/shell/register_shell_types.h"

#include "engine/core/type_registry.h"
#include "game/flow/shell/analytics_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/flow/shell/app_settings.h"
#include "game/flow/shell/saved_data_controller.h"

namespace game {

void registerShellTypes() {
    auto& types = engine::componentTypes();
    types.add<SavedDataController>("SavedDataController");
    types.add<AppController>("AppController");
    types.add<AppSettings>("AppSettings");
    types.add<AnalyticsController>("AnalyticsController");
}

}  // namespace game
