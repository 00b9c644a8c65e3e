#pragma once
// Reports the start and the end of every run to the analytics service, with the level's label
// ("level_1" for level index 0) and the run's score.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AppController;

class AnalyticsController : public engine::Component {
public:
    engine::Ref<AppController> app;

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    void OnGameStarted();
    void OnGameWon();
    void OnGameOver();
    void reportFinished(bool levelComplete);
    // The level number the players see: index + 1, in decimal.
    std::string GetLevelTrackingIndex() const;
};

}  // namespace game
