/*
 * Feeds the in-game readouts from the run. OnSetup subscribes to the score events, Show puts the
 * readouts back to their starting values, and OnScore then moves them. OnScore ignores the event's
 * own arguments and reads the run's current totals, so an event serves only as a signal that
 * something changed.
 */
#include "game/screens/ui_core_game.h"

#include "game/screens/screen_ads.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/game_pause.h"
#include "game/screens/kill_progress.h"
#include "game/screens/screen_ads.h"

namespace game {

void UICoreGame::OnSetup() {
    // Done before the score controller is looked up, so the section markers are set up even when
    // that lookup fails.
    if (UILevelSectionsProgression* markers = sectionsProgression.get())
        if (AppController* app = appController.get()) markers->Setup(*app);
    CoreController* run = core();
    ScoreController* scores = run ? run->scoreController.get() : nullptr;
    if (!scores) {
        engine::log::error("UICoreGame: no score controller to follow", this);
        return;
    }
    // A second subscription would run OnScore twice for one event.
    if (listening_) return;
    listening_ = true;
    scores->onScore.addListener(
        *this, [this](int amount, engine::Transform* obj, ScoreController::ScoreType type) {
            OnScore(amount, obj, type);
        });
}

void UICoreGame::Show() {
    UIMenu::Show();
    // The banner's band is the play area's in play.
    HideBanner(scene(), reportedNoFacade_);
    AppController* app = appController.get();
    // The player level counts from 0 and is shown from 1, so level 0 reads as 1.
    if (toolkit::UIIncrementableCounter* shown = level.get(); shown && app)
        shown->SetTargetValue(app->GetPlayerLevel() + 1);
    if (toolkit::UIIncrementableCounter* points = score.get()) points->Init(0);
    if (toolkit::UIIncrementableGauge* gauge = progressionGauge.get())
        gauge->QuickResetToLevel(0, 0);
    if (toolkit::UIIncrementableCounter* percent = progressionGaugePercent.get()) percent->Init(0);
    // The markers are rebuilt from the level the run holds at this moment, so that level must be
    // chosen before the screen shows.
    if (UILevelSectionsProgression* markers = sectionsProgression.get()) markers->InitSections();
}

void UICoreGame::OnScore(int, engine::Transform*, ScoreController::ScoreType) {
    CoreController* run = core();
    if (!run) return;
    const RunEnemies* enemies = run->aiController.get();
    // Without an enemy controller the share is 0, and the gauge and the percent both follow this
    // one ratio.
    const float ratio =
        enemies ? KillRatio(enemies->KilledInLevel(), enemies->ToKillInLevel()) : 0.0f;
    if (toolkit::UIIncrementableGauge* gauge = progressionGauge.get())
        gauge->SetTargetValue(ratio, 0);
    if (toolkit::UIIncrementableCounter* percent = progressionGaugePercent.get())
        percent->SetTargetValue(KillPercent(ratio));
    const ScoreController* scores = run->scoreController.get();
    if (toolkit::UIIncrementableCounter* points = score.get(); points && scores)
        points->SetTargetValue(scores->Score());
}

void UICoreGame::Pause() {
    // Does nothing when the scene has no GamePause.
    if (GamePause* pause = GamePause::Instance(scene())) pause->Pause();
}

bool UICoreGame::OnBack() {
    Pause();
    // The result is true even when no GamePause was found to act on.
    return true;
}

void UICoreGame::visitFields(engine::FieldVisitor& v) {
    UIMenu::visitFields(v);
    engine::visit(v, "level", level);
    engine::visit(v, "score", score);
    engine::visit(v, "progressionGauge", progressionGauge);
    engine::visit(v, "progressionGaugePercent", progressionGaugePercent);
    engine::visit(v, "sectionsProgression", sectionsProgression);
}

bool UICoreGame::invoke(std::string_view method) {
    if (method == "Pause") {
        Pause();
        return true;
    }
    return UIMenu::invoke(method);
}

}  // namespace game
