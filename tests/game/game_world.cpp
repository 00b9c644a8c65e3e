/*
 * Builds the surroundings the game tests run in: JSON templates written to a temporary folder, a
 * CoreDef that refers to them, and a scene wired around that CoreDef. A test creates a TempContent
 * first, fills it, loads templates through its Assets, and then constructs a GameWorld over the
 * same Assets. Files have to be written before they are loaded, and the TempContent has to outlive
 * the GameWorld, whose scene holds a pointer to its Assets.
 */
#include "tests/game/game_world.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

#include "engine/core/type_registry.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_manager.h"
#include "game/registration/register_game_types.h"

namespace game_test {

void registerTypes() {
    // The initialiser of a function-local static runs on the first call alone, so fixtures and
    // GameWorld can both call this without adding a type twice.
    static const bool done = [] {
        game::registerGameTypes();
        engine::componentTypes().add<PlayerProbe>("PlayerProbe");
        engine::componentTypes().add<CameraProbe>("CameraProbe");
        engine::componentTypes().add<TargetProbe>("TargetProbe");
        return true;
    }();
    (void)done;
}

TempContent::TempContent() {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps
    // folders within one process apart: process 4242 gets names ending in 4242-0, then 4242-1.
    root_ = std::filesystem::temp_directory_path() /
            ("deflect-game-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
    assets_ = std::make_unique<engine::Assets>(root_);
}

TempContent::~TempContent() {
    // The overload taking an error code reports failure without throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempContent::write(const std::string& path, const std::string& json) {
    const auto file = root_ / path;
    // An output stream creates the file but not its folders, so "sections/one.json" needs
    // "sections" to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when a caller loads it on the next line.
    std::ofstream(file) << json;
}

// Turns the drawing upside down into grid coordinates: the last row becomes y = 0. With {"#E#",
// "###", "#S#"} the E in row 0 gets y = 3 - 1 - 0 = 2 and the S in row 2 gets y = 0. The width is
// that of the longest row, so shorter rows end in holes. Tiles are listed from the far row down,
// left to right, and tests rely on that order. Names and extra children go into the JSON
// unescaped.
void TempContent::writeSection(const std::string& path, const std::string& name, int difficulty,
                               const std::vector<std::string>& rows,
                               const std::string& extraChildren) {
    std::ostringstream tiles;
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    const int length = static_cast<int>(rows.size());
    bool first = true;
    for (int r = 0; r < length; ++r) {
        for (size_t x = 0; x < rows[size_t(r)].size(); ++x) {
            const char c = rows[size_t(r)][x];
            if (c == '.') continue;
            tiles << (first ? "" : ", ") << "{\"x\": " << x << ", \"y\": " << (length - 1 - r)
                  << ", \"full\": true"
                  << (c == 'S'   ? ", \"type\": \"START\""
                      : c == 'E' ? ", \"type\": \"END\""
                                 : "")
                  << "}";
            // Set after a tile is written, not after a character is read, so holes before the
            // first tile don't put a comma at the head of the list.
            first = false;
        }
    }
    std::ostringstream json;
    json << "{\"name\": \"" << name << "\", \"components\": [{\"type\": \"Section\", "
         << "\"difficulty\": " << difficulty << "}], \"children\": [{\"name\": \"Ground\", "
         << "\"components\": [{\"type\": \"GroundGenerator\", \"width\": " << width
         << ", \"lenght\": " << length << ", \"tiles\": [" << tiles.str() << "]}]}"
         << (extraChildren.empty() ? "" : ", ") << extraChildren << "]}";
    write(path, json.str());
}

// The "@" values refer to the children's ids. Borders sit half a unit from the centre, the edge of
// a one-unit tile; scaling the tile carries them along.
void TempContent::writeTile(const std::string& path, bool pooled) {
    write(path, std::string(R"({"name": "Tile", "components": [)") +
                    (pooled ? R"({"type": "PooledObject"}, )" : "") +
                    R"({"type": "GroundPrefab", "north": "@n", "south": "@s", "east": "@e",
                        "west": "@w", "graphic": "@g"}],
                    "children": [
                      {"name": "North", "id": "n", "position": [0, 0.25, 0.5]},
                      {"name": "South", "id": "s", "position": [0, 0.25, -0.5]},
                      {"name": "East", "id": "e", "position": [0.5, 0.25, 0]},
                      {"name": "West", "id": "w", "position": [-0.5, 0.25, 0]},
                      {"name": "Graphic", "id": "g", "components": [{"type": "CombinedMesh"}]}
                    ]})");
}

std::string PlayerProbe::at(engine::Vec3 p) {
    // Default stream formatting drops trailing zeros, so (1, 0, 2.5) becomes "1,0,2.5", the form
    // tests compare against.
    std::ostringstream text;
    text << p.x << "," << p.y << "," << p.z;
    return text.str();
}

std::shared_ptr<game::CoreDef> writeSmallGame(TempContent& content,
                                              const std::string& sectionChildren) {
    content.writeTile("templates/tile.json", true);
    content.write("templates/finish.json", R"({"name": "Finish"})");
    content.write("templates/water.json", R"({"name": "Water"})");
    content.write("templates/player.json",
                  R"({"name": "Player", "components": [{"type": "PlayerProbe"}]})");
    content.writeSection("sections/one.json", "One", 1, {"#E#", "###", "#S#"}, sectionChildren);
    // Pairs the loaded template with its path. It loads at once, which is why all the files are
    // written above.
    auto templ = [&](const std::string& path) {
        return engine::AssetRef<engine::Template>(content.assets().load<engine::Template>(path),
                                                  path);
    };
    auto def = std::make_shared<game::CoreDef>();
    def->ground.tilesSize = 2;
    def->ground.tilePrefab = templ("templates/tile.json");
    def->ground.finishPrefab = templ("templates/finish.json");
    def->waterPrefab = templ("templates/water.json");
    def->player.prefab = templ("templates/player.json");
    def->sections = {templ("sections/one.json")};
    game::LevelDef band;
    band.randomDiffPool = {{1, 1}};
    def->levels = {band};
    return def;
}

GameWorld::GameWorld(std::shared_ptr<const game::CoreDef> def, engine::Assets& assets,
                     bool withEnemies)
    : scene(&assets) {
    // Comes before any component is added; a test that loads templates earlier has to call it
    // itself.
    registerTypes();
    root = &scene.createObject("Game");
    // The tree is put together while switched off and activated on the last line. On an active
    // object a component may act as soon as it is added, before the references assigned here are
    // set.
    root->setActive(false);
    root->addComponent<game::CoreDefProvider>().coreDef =
        engine::AssetRef<game::CoreDef>(def, "config/core.json");
    engine::GameObject& poolsObject = scene.createObject("Pools", root);
    engine::GameObject& container = scene.createObject("PooledObjects", &poolsObject);
    pools = &poolsObject.addComponent<toolkit::PoolsManager>();
    pools->poolsContainer = engine::Ref<engine::GameObject>(container);
    engine::GameObject& coreObject = scene.createObject("Core", root);
    score = &coreObject.addComponent<game::ScoreController>();
    dynamic = &scene.createObject("Dynamic", root);
    core = &coreObject.addComponent<game::CoreController>();
    // The provider and the controller share one CoreDef with the caller, so a test can change it
    // after construction, for example to give it other levels.
    core->def = engine::AssetRef<game::CoreDef>(def, "config/core.json");
    core->scoreController = engine::Ref<game::ScoreController>(score);
    core->dynamicCont = engine::Ref<engine::GameObject>(dynamic);
    if (withEnemies) {
        // The physics world is attached before the enemy components exist. Without enemies this
        // block is skipped and the enemies pointer stays null.
        physics.attach(scene);
        scene.createObject("Enemies", root).addComponent<game::AIManager>();
        enemies = &coreObject.addComponent<game::AIController>();
        core->aiController = engine::Ref<game::RunEnemies>(enemies);
    }
    root->setActive(true);
}

void GameWorld::frames(int count, float dt) {
    // The default step of 1/64 s is exact in binary, so 8 frames add up to exactly 0.125 s with no
    // rounding drift.
    for (int i = 0; i < count; ++i) scene.frame(dt);
}

size_t GameWorld::liveChildren() const {
    size_t live = 0;
    // A destroyed object can still be listed among the children while its removal is pending, so
    // childCount() alone could count too many.
    for (size_t i = 0; i < dynamic->childCount(); ++i)
        if (!dynamic->child(i).isPendingDestroy()) ++live;
    return live;
}

}  // namespace game_test
