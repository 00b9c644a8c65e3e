// The content validator: a small content folder that is clean, the same folder with one
// designer's fault at a time (each reported with its exact line), and the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "game/config/core_def.h"
#include "game/validation/content_validation.h"
#include "tests/game/game_world.h"
#include "tests/support/test_folder.h"

namespace {

// Border walls as thin as the game's: a tenth of the tile wide on each side, so a point on a
// tile is inside a wall only near an edge where the ground ends.
const char* kTile = R"({"name": "Tile", "components": [
    {"type": "GroundPrefab", "north": "@n", "south": "@s", "east": "@e", "west": "@w",
     "graphic": "@g"}],
  "children": [
    {"name": "North", "id": "n", "position": [0, 0.1, 0.45], "scale": [1, 0.2, 0.1],
     "components": [{"type": "BoxCollider"}]},
    {"name": "South", "id": "s", "position": [0, 0.1, -0.45], "scale": [1, 0.2, 0.1],
     "components": [{"type": "BoxCollider"}]},
    {"name": "East", "id": "e", "position": [0.45, 0.1, 0], "scale": [0.1, 0.2, 1],
     "components": [{"type": "BoxCollider"}]},
    {"name": "West", "id": "w", "position": [-0.45, 0.1, 0], "scale": [0.1, 0.2, 1],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Graphic", "id": "g"}]})";

// The configuration, with `levels` and `extra` fields spliced in.
std::string core(const std::string& levels = R"([{"levelCount": 1, "sectionCount": 2,
                                                    "randomDiffPool": [{"element": 1}]}])",
                 const std::string& aiPrefab = R"("aiPrefab": "templates/enemy.json",)") {
    // The aiPrefab text brings its own trailing comma, so passing an empty string removes the
    // whole field and leaves valid JSON. The levels text has to be a complete array, since it is
    // pasted in as the field's value.
    return R"({"ground": {"tilesSize": 2, "tilePrefab": "templates/tile.json",
                          "finishPrefab": "templates/finish.json"},
               "waterPrefab": "templates/water.json", )" +
           aiPrefab + R"("levels": )" + levels + R"(, "sections": ["sections/a.json"]})";
}

// One enemy standing on tile (0, 1), walking to tile (2, 1) and back.
std::string spawner(const std::string& second = "[5, 0, 3]",
                    const std::string& position = "[1, 0, 3]") {
    // Positions are in world units. Tiles are 2 wide, so tile (x, y) has its centre at (2x + 1, 0,
    // 2y + 1): [1, 0, 3] is the middle of tile (0, 1) and [5, 0, 3] that of tile (2, 1). The id
    // lets the spawner's patrol field point back at its own object, where the AIPatrol is.
    return R"({"name": "Spawner", "id": "spawner", "position": )" + position +
           R"(, "components": [{"type": "AiSpawner", "patrol": "@spawner"},
               {"type": "AIPatrol", "patrolPoints": [{"position": [1, 0, 3]},
                                                     {"position": )" +
           second + "}]}]}";
}

// Rows are listed from the far end, so the last string is y = 0. The S is at (1, 0) and the E at
// (1, 2); # is plain ground and a dot is a hole.
const std::vector<std::string> kRows = {"#E#", "###", "#S#"};

// Tests start from writeClean, change files on disk and then validate, so a fault reaches the
// validator the way a designer's edit would.
class ContentValidationTest : public ::testing::Test {
protected:
    void SetUp() override { game_test::registerTypes(); }

    // The clean folder: a layer table, the templates, one section, the configuration and a
    // scene providing it.
    void writeClean() {
        // Names few layers on purpose for the check that validation leaves the process's own table
        // as it was: the folder's table is read but must not replace it.
        content.write("config/layers.json", R"({"layers": ["Default", "Ground", "Wall"]})");
        content.write("templates/tile.json", kTile);
        content.write("templates/finish.json", R"({"name": "Finish"})");
        content.write("templates/water.json", R"({"name": "Water"})");
        content.write("templates/enemy.json",
                      R"({"name": "Enemy", "components": [{"type": "AI"}]})");
        content.write("materials/m.json", R"({"name": "M", "shader": "Lit"})");
        content.write("config/core.json", core());
        content.write("scene.json", R"({"objects": [{"name": "Game", "components": [
            {"type": "CoreDefProvider", "coreDef": "config/core.json"}]}]})");
        // The one section has difficulty 1, which is what the default band draws. Changing either
        // of them alone makes a second problem appear.
        content.writeSection("sections/a.json", "A", 1, kRows, spawner());
    }

    // Takes nothing but the folder, so what a test wants checked has to be written before the
    // call.
    game::ContentReport validate() { return game::ValidateContent(content.root()); }

    game_test::TempContent content;
};

TEST_F(ContentValidationTest, ACleanFolderHasNoProblemAndSaysWhatWasChecked) {
    writeClean();
    content.write("notes/readme.json", "{}");  // no kind the game reads: counted, not loaded
    // A copy, not a reference, since a reference would change along with the table it is compared
    // to.
    const engine::LayerTable before = engine::layers();
    const game::ContentReport report = validate();
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    // The section counts as a template: tile, finish, water, enemy and a.json make 5. With the
    // layer table, the configuration, the scene and the material that is 9; the note in notes/ is
    // counted apart.
    EXPECT_EQ(report.Summary(),
              "9 files checked (1 layer table, 1 configuration, 1 scene, 5 templates, "
              "1 material), 1 section built; 1 file of no known kind skipped");
    EXPECT_EQ(engine::layers().names, before.names);  // the process's table is left alone
}

TEST_F(ContentValidationTest, EachFaultIsOneLineNamingTheFileTheObjectAndWhatIsWrong) {
    // One fault: make edits the clean folder, and expected is the complete list of problems, in
    // order. An empty list means the change must not be reported.
    struct Case {
        const char* fault;
        std::function<void(game_test::TempContent&)> make;
        std::vector<std::string> expected;
    };
    const std::string a = "sections/a.json: ";
    const std::string patrol = a + "A/Spawner (AIPatrol): ";
    // Messages about a file that cannot be opened end with the folder searched, which is temporary
    // and so has to be put in at run time.
    const std::string looked = " (looked in " + content.root().string() + ")";
    const Case cases[] = {
        {"none: a section template away from the origin is checked where the game plays it, "
         "at the origin, with its patrol points where they are",
         [](auto& c) {
             const auto file = c.root() / "sections/a.json";
             std::string json = testing_support::fileText(file);
             // Index 1 is just behind the opening brace, so the position becomes the first field
             // of the root object; its trailing comma joins it to the fields that follow.
             c.write("sections/a.json", json.insert(1, R"("position": [0, 0, 10], )"));
         },
         {}},
        {"two START tiles",
         [](auto& c) {
             c.writeSection("sections/a.json", "A", 1, {"#E#", "###", "SS#"}, spawner());
         },
         {a + "the section A has 2 START tiles ((0, 0), (1, 0)); it needs exactly one"}},
        {"two END tiles",
         [](auto& c) {
             c.writeSection("sections/a.json", "A", 1, {"EE#", "###", "#S#"}, spawner());
         },
         {a + "the section A has 2 END tiles ((0, 2), (1, 2)); it needs exactly one"}},
        {"no END tile",
         [](auto& c) {
             c.writeSection("sections/a.json", "A", 1, {"###", "###", "#S#"}, spawner());
         },
         {a + "the section A has no END tile"}},
        {"no walkable path",
         [](auto& c) {
             // No spawner here: the middle row is gone, so one on tile (0, 1) would stand on no
             // ground and add a second problem.
             c.writeSection("sections/a.json", "A", 1, {"#E#", "...", "#S#"});
         },
         {a + "the section A has no walkable path from its START tile (1, 0) to its END tile "
              "(1, 2)"}},
        {"a spawner off the ground",
         [](auto& c) {
             c.writeSection("sections/a.json", "A", 1, kRows, spawner("[5, 0, 3]", "[-1, 0, 3]"));
         },
         {a + "A/Spawner (AiSpawner): at (-1, 0, 3): stands on no ground tile"}},
        {"a spawner inside a wall",
         [](auto& c) {
             // The west wall's centre is 0.45 left of the tile's middle and 0.1 thick. At tile
             // size 2 it covers x from 0 to 0.2 on tile (0, 1), so 0.1 is inside it. In the same
             // way the north wall of tile (2, 2) covers z from 5.8 to 6, which holds the 5.9 used
             // further down.
             c.writeSection("sections/a.json", "A", 1, kRows, spawner("[5, 0, 3]", "[0.1, 0, 3]"));
         },
         {a + "A/Spawner (AiSpawner): at (0.1, 0, 3): stands inside the west wall of tile (0, 1)"}},
        {"a patrol point beyond the ground",
         [](auto& c) { c.writeSection("sections/a.json", "A", 1, kRows, spawner("[7, 0, 3]")); },
         {patrol + "patrolPoints[1].position (7, 0, 3): stands on no ground tile"}},
        {"a patrol point inside a wall",
         [](auto& c) { c.writeSection("sections/a.json", "A", 1, kRows, spawner("[5, 0, 5.9]")); },
         {patrol + "patrolPoints[1].position (5, 0, 5.9): stands inside the north wall of tile "
                   "(2, 2)"}},
        {"a patrol walked across a hole",
         [](auto& c) {
             // The hole is tile (1, 1), which covers x from 2 to 4. Both patrol points still stand
             // on ground, so it is the straight walk between them that fails, where it crosses x =
             // 2.
             c.writeSection("sections/a.json", "A", 1, {"#E#", "#.#", "#S#"}, spawner());
         },
         {patrol + "patrolPoints[1].position (5, 0, 3): the walk from patrolPoints[0] (1, 0, 3) "
                   "leaves the ground at (2, 0, 3)"}},
        {"a patrol point above the ground",
         [](auto& c) { c.writeSection("sections/a.json", "A", 1, kRows, spawner("[5, 1, 3]")); },
         {patrol + "patrolPoints[1].position (5, 1, 3): is never reached: its height is more "
                   "than reachPointRadius 0.2 from the spawner's"}},
        {"a spawner with no enemy to create",
         [](auto& c) {
             // Leaves out aiPrefab. The spawner names no forcePrefab of its own, so nothing
             // remains for it to create.
             c.write("config/core.json", core(R"([{"randomDiffPool": [{"element": 1}]}])", ""));
         },
         {a + "A/Spawner (AiSpawner): no enemy to create: no forcePrefab, and the configuration "
              "has no aiPrefab"}},
        {"a spawner naming a template that is no enemy",
         [](auto& c) {
             // The finish template exists and loads, so this reaches the check of its root, which
             // has no components. The spawner has no patrol, which is no problem in itself.
             c.writeSection("sections/a.json", "A", 1, kRows,
                            R"({"name": "Spawner", "components": [{"type": "AiSpawner",
                                "forcePrefab": "templates/finish.json"}]})");
         },
         {a + "A/Spawner (AiSpawner): forcePrefab templates/finish.json is no enemy: its root "
              "has no AI"}},
        {"a missing template",
         [](auto& c) {
             // The configuration lists this section too, yet the missing file is expected once,
             // under the spawner that names it.
             c.writeSection("sections/a.json", "A", 1, kRows,
                            R"({"name": "Spawner", "components": [{"type": "AiSpawner",
                                "forcePrefab": "templates/missing.json"}]})");
         },
         {a + "A/Spawner (AiSpawner): forcePrefab: templates/missing.json: cannot open the file" +
          looked}},
        {"a missing material",
         [](auto& c) {
             // No other file refers to this prop, so the problem shows that templates are checked
             // because they are in the folder, not because something uses them.
             c.write("templates/prop.json", R"({"name": "Prop", "components": [
                 {"type": "MeshRenderer", "materials": ["materials/missing.json"]}]})");
         },
         {"templates/prop.json: Prop (MeshRenderer): materials[0]: materials/missing.json: "
          "cannot open the file" +
          looked}},
        {"a misspelt field",
         [](auto& c) { c.write("materials/m.json", R"({"name": "M", "shadr": "Lit"})"); },
         {"materials/m.json: shadr: unknown field"}},
        {"a tile template the ground cannot build, said once for all sections",
         [](auto& c) {
             // Both sections are built from this tile and would fail alike; the one line expected
             // is under a.json.
             c.write("templates/tile.json", R"({"name": "Tile"})");
             c.writeSection("sections/b.json", "B", 1, kRows);
         },
         {a + "while building it: PoolsManager.InstantiatePrefab: the template Tile has no "
              "game::GroundPrefab on its root"}},
        {"a section file without a Section",
         [](auto& c) { c.write("sections/b.json", R"({"name": "B"})"); },
         {"sections/b.json: the section B has no Section component"}},
        {"a difficulty no section has",
         [](auto& c) {
             // The first element, difficulty 1, is the clean section's, so the message has to
             // point at index 1 of the pool.
             c.write("config/core.json", core(R"([{"randomDiffPool": [{"element": 1},
                                                                       {"element": 4}]}])"));
         },
         {"config/core.json: levels[0].randomDiffPool[1].element: difficulty 4 is the "
          "difficulty of no section"}},
        {"a pool that draws nothing",
         [](auto& c) {
             // An element of weight 0 can't be drawn. The pool then yields difficulty 0, so the
             // fault is told for the pool as a whole instead of for its element.
             c.write("config/core.json",
                     core(R"([{"randomDiffPool": [{"element": 1, "weight": 0}]}])"));
         },
         {"config/core.json: levels[0].randomDiffPool: draws nothing (no element of weight above "
          "0), so difficulty 0, which no section has"}},
        {"no level band",
         [](auto& c) { c.write("config/core.json", core("[]")); },
         {"config/core.json: levels: no level band; at least one is needed"}},
        {"no configuration at all",
         [](auto& c) {
             // The scene has to lose its provider as well, or the problem would be a reference to
             // a missing file, which is the last case.
             std::filesystem::remove(c.root() / "config/core.json");
             c.write("scene.json", R"({"objects": [{"name": "Game"}]})");
         },
         {"scene.json: provides no configuration (a CoreDefProvider with a coreDef), so no "
          "section could be built"}},
        {"an SDK configuration read as its own record",
         [](auto& c) {
             // Two files, one fault in each: a list entry with a value that is not allowed and a
             // field of the wrong type. The lines come in the order of the file names.
             c.write("config/ABCohorts.json",
                     R"({"cohortPercentageChance": 0.2, "cohorts": ["A", "none"]})");
             c.write("config/QuillBrio.json", R"({"maxNoAdsGames": "three"})");
         },
         {"config/ABCohorts.json: cohorts[1]: \"none\" cannot name a test cohort (empty, the "
          "control cohort or the saved value of no cohort)",
          "config/QuillBrio.json: maxNoAdsGames: expected a whole number, found a string"}},
        {"a scene naming a missing configuration",
         [](auto& c) {
             // config/core.json is still in the folder and still valid; the fault is that the
             // scene names another file.
             c.write("scene.json", R"({"objects": [{"name": "Game", "components": [
                 {"type": "CoreDefProvider", "coreDef": "config/missing.json"}]}]})");
         },
         {"scene.json: Game (CoreDefProvider): coreDef: config/missing.json: cannot open the "
          "file" +
          looked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Wipes the whole folder, so files added by an earlier case, such as sections/b.json, do
        // not leak into this one. The order matters: clean folder first, then the fault, then the
        // validation.
        std::filesystem::remove_all(content.root());
        writeClean();
        c.make(content);
        // Compares complete lists, so a follow-on problem caused by the same fault fails the case
        // too.
        EXPECT_EQ(validate().problems, c.expected);
    }
}

// A file the JSON reader refuses is said once, with the reader's words, and not again for the
// template that names it.
TEST_F(ContentValidationTest, AFileThatIsNoJsonIsSaidOnceWhereItIs) {
    writeClean();
    // The object is cut off after a comma, so the file fails as JSON before any field of the
    // material is looked at.
    content.write("materials/m.json", R"({"name": "M",)");
    content.write("templates/prop.json", R"({"name": "Prop", "components": [
        {"type": "MeshRenderer", "materials": ["materials/m.json"]}]})");
    const std::vector<std::string> problems = validate().problems;
    // An ASSERT, because the next line reads the first problem.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // reader's own wording open.
    EXPECT_EQ(problems[0].rfind("materials/m.json: ", 0), 0u) << problems[0];
}

TEST(ShippedContentValidationTest, TheGamesContentIsClean) {
    game_test::registerTypes();
    const std::filesystem::path folder = engine::defaultContentDir();
    const game::ContentReport report = game::ValidateContent(folder);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    int sections = 0;
    // Counts the .json files directly in the folder, each comparison adding 0 or 1. The total has
    // to equal the sections built, so a section that was skipped is noticed even when no problem
    // was reported.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "sections"))
        sections += entry.path().extension() == ".json";
    EXPECT_EQ(report.sectionsBuilt, sections);
    // A file of unknown kind is no problem in a report, just a count. For the shipped content that
    // count must be 0, so a file in the wrong place fails here.
    EXPECT_EQ(report.files[static_cast<size_t>(game::ContentKind::Unknown)], 0);
}

}  // namespace
