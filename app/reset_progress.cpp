#include "app/reset_progress.h"

#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "game/flow/shell/saved_data_controller.h"
#include "toolkit/core/persitant_data_utils.h"

namespace deflect::app {

bool resetProgress(std::string& error) {
    return toolkit::PersitantDataUtils::RemoveData(game::kSaveFileName, error) &&
           engine::deleteFile(engine::preferencesFile(), error);
}

}  // namespace deflect::app
