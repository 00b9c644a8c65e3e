/*
 * Turns the run's start, win and game over into calls on the SDK facade. Creation passes on the
 * build version and subscribes to the core; a win and a game over then share one path and differ
 * only in a flag. The facade is looked up again for each report, so without one each event costs
 * an error line and play goes on.
 */
#include "game/flow/shell/analytics_controller.h"

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "game/flow/shell/app_controller.h"
#include "sdk/brio/meta_brio.h"
#include "toolkit/device/version_utils.h"

namespace game {
namespace {

// The facade, or null after one error line saying what goes unreported.
sdk::MetaBrio* facade(const engine::Scene& scene, const std::string& what,
                      const engine::EngineObject* context) {
    if (sdk::MetaBrio* brio = sdk::MetaBrio::Instance(scene)) return brio;
    engine::log::error(
        "AnalyticsController: no MetaBrio in the scene, " + what + " is not reported", context);
    return nullptr;
}

}  // namespace

std::string BuildVersion(engine::Scene& scene) {
    return toolkit::VersionUtils::GetVersionData(scene).GetVersionName();
}

void AnalyticsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "app", app);
}

// Listens from creation on, so that a run the program starts before the first frame is
// reported too.
void AnalyticsController::onCreate() {
    // Done before the core is checked, so the version is set even when no run can be followed.
    engine::analytics(scene()).setBuildVersion(BuildVersion(scene()));
    CoreController* core = app ? app->coreGame.get() : nullptr;
    if (!core) {
        engine::log::error("AnalyticsController: no app with a coreGame, runs are not reported",
                           this);
        return;
    }
    core->onGameStarted.addListener(*this, [this] { OnGameStarted(); });
    core->onGameWon.addListener(*this, [this] { OnGameWon(); });
    core->onGameOver.addListener(*this, [this] { OnGameOver(); });
}

void AnalyticsController::OnGameStarted() {
    const std::string levelNumber = "level_" + GetLevelTrackingIndex();
    if (sdk::MetaBrio* brio = facade(scene(), "the start of " + levelNumber, this))
        brio->OnGameStarted(levelNumber);
}

void AnalyticsController::OnGameWon() {
    reportFinished(true);
}

void AnalyticsController::OnGameOver() {
    reportFinished(false);
}

void AnalyticsController::reportFinished(bool levelComplete) {
    // Without a core or a score controller the end is still reported, with a score of 0. As only
    // the low 32 bits travel, a score of 4294967301 would go out as 5.
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    const ScoreController* score = core ? core->scoreController.get() : nullptr;
    // The score travels as a float made from its low 32 bits.
    const auto low = static_cast<std::int32_t>(score ? score->Score() : 0);
    const std::string levelNumber = "level_" + GetLevelTrackingIndex();
    if (sdk::MetaBrio* brio = facade(scene(), "the end of " + levelNumber, this))
        brio->OnGameFinished(levelComplete, static_cast<float>(low), levelNumber);
}

std::string AnalyticsController::GetLevelTrackingIndex() const {
    // Asks the core for its level instead of using the saved one: AppController raises the saved
    // level on a win, possibly before this runs, and the label would then name the next level.
    // Without a core the index counts as 0, which gives 1.
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    return std::to_string((core ? core->CurrentLevelIdx() : 0) + 1);
}

}  // namespace game
