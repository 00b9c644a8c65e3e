/*
 * Moves the panel to a position and hands the score to its counter through Init, which skips the
 * roll; without a counter only the move happens.
 */
#include "toolkit/ui/ui_best_score_panel.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace toolkit {

void UIBestScorePanel::Setup(engine::Vec3 position, int score) {
    transform().setPosition(position);
    if (UIIncrementableCounter* counter = scoreCounter.get()) counter->Init(score);
}

void UIBestScorePanel::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "scoreCounter", scoreCounter);
}

}  // namespace toolkit
