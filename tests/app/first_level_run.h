#pragma once
// A run of the first level with seed 1, headless, started at once: the setting of the tests
// that play the shipped game in this process.
#include <string>

#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/core/scene.h"
#include "game/combat/gunner.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_manager.h"

namespace testing_app {

// `dataName` names the run's data folder under the test's temporary folder.
inline deflect::app::Options firstLevelAtOnce(const std::string& dataName, bool autoplay) {
    deflect::app::Options options;
    options.headless = true;
    options.autoplay = autoplay;
    options.untilResult = true;
    options.level = 0;
    options.seed = 1;
    options.dataDir = ::testing::TempDir() + dataName;
    return options;
}

// The gunners hold their fire, so that what a test fires or sends is all there is.
inline void holdGunnersFire(engine::Scene& scene) {
    game::AIManager::Instance(scene)->forEach([](game::AI& ai) {
        if (game::Gunner* gun = ai.gunner.get()) gun->cooldownTime = 1e6f;
    });
}

}  // namespace testing_app
