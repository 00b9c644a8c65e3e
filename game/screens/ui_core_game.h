#pragma once
// The in-game screen: the level number, the run's score and the share of the level's enemies
// killed, as a gauge and in percent, all reset each time it shows (a revived run included) and
// moved by each score event. Its pause button and the back key pause the game (GamePause).
//
//   {"type": "UICoreGame", "level": "@Level", "score": "@Score", "progressionGauge": "@Gauge",
//    "progressionGaugePercent": "@Percent", "sectionsProgression": "@sections"}
#include <cstdint>

#include "engine/core/ref.h"
#include "game/flow/run/score_controller.h"
#include "game/screens/ui_level_sections_progression.h"
#include "game/screens/ui_menu.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"

namespace engine {
class Transform;
}

namespace game {

class UICoreGame : public UIMenu {
public:
    engine::Ref<toolkit::UIIncrementableCounter> level;
    engine::Ref<toolkit::UIIncrementableCounter> score;
    engine::Ref<UILevelSectionsProgression> sectionsProgression;
    engine::Ref<toolkit::UIIncrementableGauge> progressionGauge;
    engine::Ref<toolkit::UIIncrementableCounter> progressionGaugePercent;

    void OnSetup() override;
    void Show() override;
    void OnScore(int amount, engine::Transform* obj, ScoreController::ScoreType type);
    void Pause();
    // Pauses the game.
    bool OnBack() override;

    void visitFields(engine::FieldVisitor& v) override;
    // "Pause" from data.
    bool invoke(std::string_view method) override;

private:
    bool listening_ = false;
};

}  // namespace game
