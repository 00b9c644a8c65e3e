// A replayed duel on a fixed section with one gunner ahead of the start: the knight taps once
// (a lunge, then it stands behind its full shield), the gunner wakes and fires, the shield
// turns the bullet back and the gunner dies of it: one kill, one point of score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/runtime.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "game/enemies/ai_controller.h"
#include "game/flow/core_controller.h"
#include "game/flow/game_setup.h"
#include "game/flow/score_controller.h"
#include "tests/support/test_folder.h"

namespace {

// Five columns, ten rows: the start on row 1, the gunner on row 7 (12 units north), the goal
// on row 9 behind it.
constexpr const char* kDuel = R"({
  "name": "Section_Duel",
  "components": [{"type": "Section", "difficulty": 1}],
  "children": [
    {"name": "Ground", "components": [{"type": "GroundGenerator", "width": 5, "lenght": 10,
      "tiles": [%TILES%]}]},
    {"name": "Spawner", "position": [5, 0, 15], "components": [
      {"type": "AiSpawner", "forcePrefab": "templates/enemy_gunner.json"}]}
  ]
})";

std::string duelSection() {
    std::string tiles;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 10; ++y) {
            const char* type = x == 2 && y == 1   ? ", \"type\": \"START\""
                               : x == 2 && y == 9 ? ", \"type\": \"END\""
                                                  : "";
            tiles += (tiles.empty() ? "" : ", ") + std::string("{\"x\": ") + std::to_string(x) +
                     ", \"y\": " + std::to_string(y) + ", \"full\": true" + type + "}";
        }
    std::string section = kDuel;
    section.replace(section.find("%TILES%"), 7, tiles);
    return section;
}

TEST(DeflectKillTest, TheFullShieldTurnsABulletBackAndItKillsTheGunner) {
    const std::filesystem::path dir = testing_support::freshTestFolder("deflect-duel-");
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(engine::findContentFolder().path, content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "sections/duel.json") << duelSection();
    {
        // Level 0 plays the duel alone.
        std::ifstream in(content / "config/core.json");
        std::string core((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string opening = "\"sections/opening.json\"";
        core.replace(core.find(opening), opening.size(), "\"sections/duel.json\"");
        const std::string closing = "\"finalSection\": \"sections/closing.json\"";
        core.replace(core.find(closing), closing.size(), "\"finalSection\": \"\"");
        std::ofstream(content / "config/core.json") << core;
    }
    const std::string script = (dir / "tap.txt").string();
    std::ofstream(script) << "# deflect input 1\n5 down 0 270 300\n6 up 0 270 300\n";

    deflect::app::Options options;
    options.headless = true;
    options.level = 0;
    options.seed = 3;
    options.frames = 900;
    options.untilResult = true;
    options.inputScript = script;
    engine::setContentDir(content);  // what the program does with --content-dir
    options.dataDir = (dir / "data").string();
    deflect::app::Runtime runtime(options);
    engine::log::Capture capture;
    std::string error;
    ASSERT_TRUE(runtime.start(error)) << error;
    ASSERT_EQ(game::describeLevel(*runtime.game().core), "0\nSection_Duel\n");
    EXPECT_EQ(runtime.loop(), deflect::app::kExitNoResult) << "the knight stood its ground";
    game::CoreController& core = *runtime.game().core;
    ASSERT_TRUE(core.scoreController);
    EXPECT_EQ(core.scoreController->Score(), 1);
    auto* enemies = dynamic_cast<game::AIController*>(core.aiController.get());
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->AiToKillLevel, 1);
    EXPECT_EQ(enemies->AiKilledLevel, 1);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
    engine::setContentDir({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
