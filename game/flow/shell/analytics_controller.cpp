#include "game/flow/shell/analytics_controller.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "game/flow/shell/app_controller.h"

namespace game {
namespace {

// Connection point: the SDK facade (MetaBrio) sends these to the analytics service once it
// exists; until then each is the log line of what would be sent.
void sendGameStarted(const std::string& levelNumber) {
    engine::log::info("analytics: game started " + levelNumber);
}

void sendGameFinished(bool levelComplete, float score, const std::string& levelNumber) {
    char text[64];
    std::snprintf(text, sizeof text, ", score %g", static_cast<double>(score));
    engine::log::info("analytics: game finished " + levelNumber +
                      (levelComplete ? ", complete" : ", failed") + text);
}

}  // namespace

void AnalyticsController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "app", app);
}

// Listens from creation on, so that a run the program starts before the first frame is
// reported too. Connection point: the app's version name goes to the analytics service as the
// build identifier here once the SDK facade and the version data exist.
void AnalyticsController::onCreate() {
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
    sendGameStarted("level_" + GetLevelTrackingIndex());
}

void AnalyticsController::OnGameWon() {
    reportFinished(true);
}

void AnalyticsController::OnGameOver() {
    reportFinished(false);
}

void AnalyticsController::reportFinished(bool levelComplete) {
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    const ScoreController* score = core ? core->scoreController.get() : nullptr;
    // The score travels as a float made from its low 32 bits.
    const auto low = static_cast<std::int32_t>(score ? score->Score() : 0);
    sendGameFinished(levelComplete, static_cast<float>(low), "level_" + GetLevelTrackingIndex());
}

std::string AnalyticsController::GetLevelTrackingIndex() const {
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    return std::to_string((core ? core->CurrentLevelIdx() : 0) + 1);
}

}  // namespace game
