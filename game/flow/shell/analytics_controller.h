#pragma once
// Reports the start and the end of every run through the SDK facade (MetaBrio), with the
// level's label ("level_1" for level index 0) and the run's score, and gives the analytics
// service the build's version.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
}

namespace game {

class AppController;

// The build identifier the analytics service receives: the short version name of the build's
// version data.
std::string BuildVersion(engine::Scene& scene);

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
