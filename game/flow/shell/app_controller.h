#pragma once
// The top of the game scene: links the run (the core controller) with the saved progress. It
// warms up the level to play at start and whenever a result is left (Quit), advances the saved
// level index on a win, records the best score after every run and banks the currency runs win.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/config/core_def.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/saved_data_controller.h"

namespace engine {
class Transform;
}

namespace game {

class AppController : public engine::Component {
public:
    engine::Ref<CoreController> coreGame;
    engine::Ref<SavedDataController> savedDataController;
    engine::AssetRef<MetaDef> metaDef;  // carries nothing; not read

    // The game went back to the menu state (Quit).
    engine::Event<> onGameExited;
    // The banked currency changed and was saved.
    engine::Event<> onCurrenciesChanged;
    // The level index was changed by a debug action or a reset.
    engine::Event<> onLevelChanged;
    // A won level was recorded and saved.
    engine::Event<> onLevelCleared;
    // A new best score was saved.
    engine::Event<> onBestScoreChanged;
    // When set, the next frame restarts the current level.
    bool needRestart = false;

    // onGameExited, then the level of the saved index is warmed up.
    void Quit();
    void Go();
    // The current level again, played at once.
    void Restart();
    std::int64_t GetPlayerLevel();
    std::int64_t GetBestScore();
    std::int64_t GetCurrencies();
    // The enemy controller's debug invincibility, for the enemies of the next warm-up.
    void SetInvincibleAis(bool invincible);
    // Takes effect for the next player created.
    void SetInvinciblePlayer(bool invincible);
    // Every preference and the saved record start again from nothing; level index 0 is warmed
    // up.
    void ResetData();
    void DebugNextLevel();
    void DebugRich();
    void DebugPoor();

    // The start-up Quit, once: before the first frame, or earlier when the program asks for it
    // (to describe the level before any frame). `levelIdx` warms that level up instead of the
    // saved one, leaving the saved index as it is.
    void StartUp(std::optional<std::int64_t> levelIdx = std::nullopt);

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;
    void onCreate() override;
    void onStart() override;
    void update() override;

private:
    void OnGameStarted() {}
    void OnGameEnded();
    void OnGameOver();
    void RegisterBestScore();
    void OnWinCurrency(int count, engine::Transform* fromObj);
    void WinCurrencies(int count);
    void exitTo(std::int64_t levelIdx);
    // The saved counts; null (and an error line) when no saved data controller is set. The
    // first call puts negative counts of a damaged or edited save back to 0.
    SavedDataInventory* inventory();
    std::int64_t savedCount(const SavedDataTUType& type);
    void save();

    bool startedUp_ = false;
    bool countsChecked_ = false;
};

}  // namespace game
