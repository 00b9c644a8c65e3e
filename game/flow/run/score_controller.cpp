/*
 * Raises the total first and tells listeners second, so one that reads Score() while handling the
 * event gets the new value.
 */
#include "game/flow/run/score_controller.h"

namespace game {

void ScoreController::IncScore(std::int64_t inc, engine::Transform* obj, ScoreType type) {
    score_ += inc;
    onScore.invoke(static_cast<int>(inc), obj, type);
}

std::span<const std::string_view> enumNames(ScoreController::ScoreType) {
    static constexpr std::array<std::string_view, 1> names{"DEFAULT_SCORE"};
    return names;
}

}  // namespace game
