#pragma once
// A duel on a fixed section with one gunner ahead of the start, as level 0 alone: a tap makes
// the knight lunge and stand behind its full shield, the gunner wakes and fires, the shield
// turns the bullet back and the gunner dies of it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/options.h"
#include "engine/core/content_folder.h"

namespace testing_app {

// Down and up at once: a lunge, then the full shield.
inline constexpr const char* kTapOnce = "# deflect input 1\n5 down 0 270 300\n6 up 0 270 300\n";

// Five columns, ten rows: the start on row 1, the gunner on row 7 (12 units north), the goal
// on row 9 behind it.
inline std::string duelSection() {
    std::string tiles;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 10; ++y) {
            const char* type = x == 2 && y == 1   ? ", \"type\": \"START\""
                               : x == 2 && y == 9 ? ", \"type\": \"END\""
                                                  : "";
            tiles += (tiles.empty() ? "" : ", ") + std::string("{\"x\": ") + std::to_string(x) +
                     ", \"y\": " + std::to_string(y) + ", \"full\": true" + type + "}";
        }
    return R"({
  "name": "Section_Duel",
  "components": [{"type": "Section", "difficulty": 1}],
  "children": [
    {"name": "Ground", "components": [{"type": "GroundGenerator", "width": 5, "lenght": 10,
      "tiles": [)" +
           tiles + R"(]}]},
    {"name": "Spawner", "position": [5, 0, 15], "components": [
      {"type": "AiSpawner", "forcePrefab": "templates/enemy_gunner.json"}]}
  ]
})";
}

// The game's content copied to `content`, its level 0 the duel alone.
inline void writeDuelContent(const std::filesystem::path& content) {
    std::filesystem::copy(engine::findContentFolder().path, content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "sections/duel.json") << duelSection();
    std::ifstream in(content / "config/core.json");
    std::string core((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string opening = "\"sections/opening.json\"";
    core.replace(core.find(opening), opening.size(), "\"sections/duel.json\"");
    const std::string closing = "\"finalSection\": \"sections/closing.json\"";
    core.replace(core.find(closing), closing.size(), "\"finalSection\": \"\"");
    std::ofstream(content / "config/core.json") << core;
}

// A headless replay of the tap in the duel for up to 900 frames, its content (in
// `dir`/content), script and data folder written under `dir`. Seeded: every run the same.
inline deflect::app::Options duelRun(const std::filesystem::path& dir) {
    writeDuelContent(dir / "content");
    std::ofstream(dir / "tap.txt") << kTapOnce;
    deflect::app::Options options;
    options.headless = true;
    options.level = 0;
    options.seed = 3;
    options.frames = 900;
    options.untilResult = true;
    options.inputScript = (dir / "tap.txt").string();
    options.dataDir = (dir / "data").string();
    return options;
}

// Plays the content in `folder` while it lives, as --content-dir does.
class ScopedContentDir {
public:
    explicit ScopedContentDir(const std::filesystem::path& folder) {
        engine::setContentDir(folder);
    }
    ~ScopedContentDir() { engine::setContentDir({}); }
    ScopedContentDir(const ScopedContentDir&) = delete;
    ScopedContentDir& operator=(const ScopedContentDir&) = delete;
};

}  // namespace testing_app
