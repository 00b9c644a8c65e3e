#pragma once
// Owner of the game's saved record (progression and settings), in the file `dataPath` of the
// data folder, kSaveFileName unless the scene names another. A fresh record is exactly the
// record's defaults.
#include "game/flow/shell/saved_data.h"
#include "toolkit/core/saved_data_controller.h"

namespace game {

inline constexpr const char* kSaveFileName = "save.json";

class SavedDataController : public toolkit::SavedDataController<game::SavedData> {
public:
    SavedDataController() { dataPath = kSaveFileName; }

protected:
    void FillInitialData(game::SavedData&) override {}
};

}  // namespace game
