#pragma once
// The run's score: one point per enemy killed.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/event.h"
#include "game/config/core_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class ScoreController : public CoreBehaviour {
public:
    enum class ScoreType : std::int32_t { DEFAULT_SCORE = 0 };
    // (amount, source, type)
    using ScoreEvent = engine::Event<int, engine::Transform*, ScoreType>;

    ScoreEvent onScore;

    std::int64_t Score() const { return score_; }
    // Adds `inc`, then raises onScore with the amount cut to 32 bits.
    void IncScore(std::int64_t inc, engine::Transform* obj, ScoreType type);
    // Back to 0, without an event.
    void Reset() { score_ = 0; }
    void Setup() { score_ = 0; }

private:
    std::int64_t score_ = 0;
};

std::span<const std::string_view> enumNames(ScoreController::ScoreType);

}  // namespace game
