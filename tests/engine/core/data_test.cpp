// Loading templates, records and scenes from JSON, instantiating, and the errors of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/json_reader.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace {

enum class Mode { Calm, Angry };
// Listed in the order of the enumerators, so position 1 is "Angry" just as Mode::Angry is 1. Keep
// both in step when adding a mode.
constexpr std::string_view kModeNames[] = {"Calm", "Angry"};
// The argument's value is not used; its type picks the overload for this enum.
std::span<const std::string_view> enumNames(Mode) {
    return kModeNames;
}

struct Waypoint {
    engine::Vec3 position{0.0f};
    float pause = 0;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "position", position);
        engine::visit(v, "pause", pause);
    }
};

// Holds one field for each sort of value the tests load, copy and save: numbers, text, an enum, a
// colour, a list of records, references and an event.
struct Guard : engine::Component {
    float speed = 1;
    int hits = 3;
    std::string label;
    Mode mode = Mode::Calm;
    engine::Color tint{1.0f};
    std::vector<Waypoint> route;
    engine::Ref<engine::GameObject> weapon;   // inside the template
    engine::Ref<Guard> buddy;                 // another component inside
    engine::Ref<engine::GameObject> outside;  // set in code to something outside
    int wakeups = 0;                          // run-time state, never copied
    engine::Event<> onAlarm;

    // One listing serves loading, copying and saving alike. The strings are the keys in the JSON
    // files, so renaming one breaks the files that use it, while a field left out here is neither
    // loaded nor copied.
    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "speed", speed);
        engine::visit(v, "hits", hits);
        engine::visit(v, "label", label);
        engine::visit(v, "mode", mode);
        engine::visit(v, "tint", tint);
        engine::visit(v, "route", route);
        engine::visit(v, "weapon", weapon);
        engine::visit(v, "buddy", buddy);
        engine::visit(v, "outside", outside);
        // The flag keeps the counter out of copies and saved files. A copy therefore starts at 0
        // and counts only its own wake-ups.
        engine::visit(v, "wakeups", wakeups, engine::kFieldRuntime);
        engine::visit(v, "onAlarm", onAlarm);
    }
    // Makes waking visible to the tests: 0 means the component still sleeps, 1 that it was created
    // exactly once.
    void onCreate() override { ++wakeups; }
};

// A plain record rather than a component: a whole file is loaded into it, and it needs no entry in
// the type registry.
struct GuardConfig {
    float alertRadius = 1;
    std::vector<int> waves;
    engine::AssetRef<engine::Template> prefab;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "alertRadius", alertRadius);
        engine::visit(v, "waves", waves);
        engine::visit(v, "prefab", prefab);
    }
};

class DataTest : public ::testing::Test {
protected:
    // The name is what "type" in the JSON refers to. It has to be registered before the first
    // template is read, or loading stops with an unknown component type.
    static void SetUpTestSuite() { engine::componentTypes().add<Guard>("Guard"); }

    void SetUp() override {
        // The test's name is part of the path, so tests of this suite running at the same time in
        // separate processes do not share files. Clearing the directory first removes what an
        // interrupted run left behind.
        dir = std::filesystem::temp_directory_path() /
              ("deflect-data-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // Opening a file for writing does not create its directory, so the one for templates has
        // to exist before write() is used.
        std::filesystem::create_directories(dir / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Paths are relative to the test's directory. Writing to the same path again replaces the
    // earlier text, which the test of bad files relies on.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path) << text;
    }

    std::filesystem::path dir;
};

// The references "@gun" and "@helper" stand before the children that declare these ids. "@helper"
// is used for a component field and as an event target, "@gun" for an object field. Gun is
// inactive and Helper's Guard disabled, so that tests can see both flags survive copying.
const char* kGuardTemplate = R"({
  "name": "Guard", "id": "root", "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "Guard", "speed": 2.5, "hits": 7, "label": "north",
                  "mode": "Angry", "tint": "#FF000080",
                  "route": [{"position": [1, 0, 0], "pause": 0.5}, {"position": [2, 0, 0]}],
                  "weapon": "@gun", "buddy": "@helper",
                  "onAlarm": [{"target": "@helper", "method": "Wake"}]}],
  "children": [
    {"name": "Gun", "id": "gun", "active": false, "scale": [2, 2, 2]},
    {"name": "Helper", "id": "helper", "components": [{"type": "Guard", "enabled": false}]}
  ]
})";

TEST_F(DataTest, TemplateLoadsEveryKindOfFieldAndStaysAsleep) {
    write("templates/guard.json", kGuardTemplate);
    engine::Assets assets(dir);
    auto t = assets.load<engine::Template>("templates/guard.json");
    ASSERT_TRUE(t);
    const engine::GameObject& root = t->root();
    // The file does not switch the root off, so it is being a template that keeps it inactive, and
    // with it onCreate from running.
    EXPECT_FALSE(root.activeInHierarchy());
    const Guard* g = root.getComponent<Guard>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->wakeups, 0);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->hits, 7);
    EXPECT_EQ(g->label, "north");
    EXPECT_EQ(g->mode, Mode::Angry);
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(g->tint.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(g->route.size(), 2u);
    EXPECT_FLOAT_EQ(g->route[0].pause, 0.5f);
    EXPECT_TRUE(engine::approxEqual(g->route[1].position, engine::Vec3(2, 0, 0)));
    EXPECT_EQ(g->weapon.get(), root.findChild("Gun"));
    // The type of the field decides what an id leads to: "@helper" gives a Ref<Guard> the
    // component on that object, while "@gun" above gives the object itself.
    EXPECT_EQ(g->buddy.get(), root.findChild("Helper")->getComponent<Guard>());
    EXPECT_TRUE(engine::approxEqual(root.transform().localRotation(),
                                    engine::fromEulerDegrees({0, 90, 0})));
    // Loaded once, shared afterwards.
    EXPECT_EQ(assets.load<engine::Template>("templates/guard.json"), t);
}

TEST_F(DataTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    write("templates/guard.json", kGuardTemplate);
    engine::Assets assets(dir);
    auto t = assets.load<engine::Template>("templates/guard.json");
    ASSERT_TRUE(t);
    engine::Scene scene(&assets);
    engine::GameObject& elsewhere = scene.createObject("elsewhere");
    // A reference out of the template, set on the template itself by a tool.
    const_cast<Guard*>(t->root().getComponent<Guard>())->outside = &elsewhere;

    // Two copies under one parent, to tell references into the own copy from references into the
    // template or into the other copy.
    engine::GameObject& parent = scene.createObject("parent");
    engine::GameObject& copy = engine::instantiate(*t, scene, &parent.transform());
    engine::GameObject& second = engine::instantiate(*t, scene, &parent.transform());

    Guard* g = copy.getComponent<Guard>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    // Exactly 1: the copy woke once, and the counter was not carried over from the template.
    EXPECT_EQ(g->wakeups, 1);
    EXPECT_EQ(g->weapon.get(), copy.findChild("Gun"));
    EXPECT_EQ(g->buddy.get(), copy.findChild("Helper")->getComponent<Guard>());
    // The target lies outside the template, so there is no counterpart in the copy and the
    // reference stays as it was.
    EXPECT_EQ(g->outside.get(), &elsewhere);
    // Each copy has a Gun of its own, so the two references must differ.
    EXPECT_NE(second.getComponent<Guard>()->weapon.get(), g->weapon.get());
    EXPECT_FALSE(copy.findChild("Gun")->activeSelf());
    EXPECT_FALSE(copy.findChild("Helper")->getComponent<Guard>()->enabled());
    EXPECT_TRUE(
        engine::approxEqual(copy.findChild("Gun")->transform().localScale(), engine::Vec3(2.0f)));
    ASSERT_EQ(g->onAlarm.persistentCalls().size(), 1u);
    // The target inside an event is remapped like a plain reference field; otherwise the copy's
    // alarm would call the sleeping helper in the template.
    EXPECT_EQ(g->onAlarm.persistentCalls()[0].target.get(),
              copy.findChild("Helper")->getComponent<Guard>());
    EXPECT_EQ(g->route.size(), 2u);
    EXPECT_EQ(g->tint, t->root().getComponent<Guard>()->tint);
    // Copying leaves the template untouched and asleep.
    EXPECT_EQ(t->root().getComponent<Guard>()->wakeups, 0);
}

TEST_F(DataTest, InstantiateAtAWorldPlacementBeforeTheCopyWakes) {
    // Notes where the object is at the moment it wakes. Had the placement been applied only after
    // that, `seen` would hold another position.
    struct WhereAmI : engine::Component {
        engine::Vec3 seen{0.0f};
        void onCreate() override { seen = transform().position(); }
    };
    // The type is local to this test, so the suite's set-up cannot register it.
    engine::componentTypes().add<WhereAmI>("WhereAmI");
    write("templates/w.json", R"({"name": "W", "components": [{"type": "WhereAmI"}]})");
    engine::Assets assets(dir);
    engine::Scene scene(&assets);
    auto t = assets.load<engine::Template>("templates/w.json");
    engine::GameObject& parent = scene.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    engine::GameObject& w =
        engine::instantiate(*t, scene, &parent.transform(), {1, 2, 3}, engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(engine::approxEqual(w.getComponent<WhereAmI>()->seen, engine::Vec3(1, 2, 3)));
    // The placement is in world space and the parent stands at x = 10, so the local x is 1 - 10 =
    // -9; y and z are unchanged.
    EXPECT_TRUE(engine::approxEqual(w.transform().localPosition(), engine::Vec3(-9, 2, 3)));
}

// A field kept in its own form and handed to the visitors as temporary records, as curves and
// gradients are: whatever a visitor keeps of a record must not point into it.
struct Note {
    std::string text;
    std::shared_ptr<const engine::Template> prefab;
    // Kept beside the pointer because the record's AssetRef is built from both, and both are read
    // back from it after a visit.
    std::string prefabPath;
};
struct NoteRecord {
    std::string text;
    engine::AssetRef<engine::Template> prefab;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "text", text);
        engine::visit(v, "prefab", prefab);
    }
};
struct Notes {
    std::vector<Note> items;
};
// Notes has no visitFields of its own; this turns its items into records, lets the visitor read or
// fill them, and builds the items anew from the result. The same code therefore serves reading and
// writing. The records are gone on return, so a visitor that works in two passes has to copy what
// it wants to keep.
void visitValue(engine::FieldVisitor& v, std::string_view name, Notes& notes) {
    std::vector<NoteRecord> records;
    for (const Note& n : notes.items) records.push_back({n.text, {n.prefab, n.prefabPath}});
    engine::visit(v, name, records);
    // Without this each visit would append to the old items, and two notes would become four.
    notes.items.clear();
    for (const NoteRecord& r : records)
        notes.items.push_back({r.text, r.prefab.shared(), r.prefab.path()});
}

struct Noticeboard : engine::Component {
    Notes notes;
    void visitFields(engine::FieldVisitor& v) override { engine::visit(v, "notes", notes); }
};

TEST_F(DataTest, InstantiateCopiesTextsAndAssetsOfTemporaryRecords) {
    engine::componentTypes().add<Noticeboard>("Noticeboard");
    // The first note of the board names this template as its prefab, so it has to be on disk
    // before the board is loaded.
    write("templates/guard.json", kGuardTemplate);
    // Texts longer than a string keeps inline, so they live on the heap.
    write("templates/board.json", R"({"name": "Board", "components": [{"type": "Noticeboard",
        "notes": [{"text": "the first note, long enough to need the heap",
                   "prefab": "templates/guard.json"},
                  {"text": "the second note, long enough to need the heap"}]}]})");
    engine::Assets assets(dir);
    auto t = assets.load<engine::Template>("templates/board.json");
    ASSERT_TRUE(t);
    engine::Scene scene(&assets);
    engine::GameObject& copy = engine::instantiate(*t, scene);
    const auto& notes = copy.getComponent<Noticeboard>()->notes.items;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, "the first note, long enough to need the heap");
    EXPECT_EQ(notes[1].text, "the second note, long enough to need the heap");
    // The same shared template that loading by path returns, not a second one.
    EXPECT_EQ(notes[0].prefab, assets.load<engine::Template>("templates/guard.json"));
    EXPECT_EQ(notes[0].prefabPath, "templates/guard.json");
    // A note without a prefab is valid: the copy keeps a null pointer and an empty path instead of
    // failing.
    EXPECT_EQ(notes[1].prefab, nullptr);
    EXPECT_EQ(notes[1].prefabPath, "");
}

TEST_F(DataTest, RecordWithNestedTemplateAsset) {
    write("templates/guard.json", kGuardTemplate);
    write("guards.json",
          R"({"alertRadius": 4, "waves": [1, 2, 3], "prefab": "templates/guard.json"})");
    engine::Assets assets(dir);
    auto config = assets.load<GuardConfig>("guards.json");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->alertRadius, 4);
    EXPECT_EQ(config->waves, (std::vector<int>{1, 2, 3}));
    // Loading the record loaded the template it names as well; no separate call was made for it.
    ASSERT_TRUE(config->prefab);
    EXPECT_EQ(config->prefab->root().name(), "Guard");
}

// A message names the file, then the object by its path from the root, then the component type in
// brackets and the field. "A/B (Guard): sped" is thus a field of the Guard on B, a child of A.
TEST_F(DataTest, BadFilesGiveOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;  // the error line starts with this
    };
    // Indexes count from 0, so route[1].pause is the second waypoint. The texts for malformed JSON
    // and for the unknown layer stop early on purpose, as only the start of the line is compared:
    // what follows "Default" depends on the layer table.
    const Case cases[] = {
        {R"({"name": "A", "components": [)", "templates/bad.json: malformed JSON"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Guard", "sped": 1}]}]})",
         "templates/bad.json: A/B (Guard): sped: unknown field"},
        {R"({"name": "A", "components": [{"type": "Guard", "speed": "fast"}]})",
         "templates/bad.json: A (Guard): speed: expected a number, found a string"},
        {R"({"name": "A", "components": [{"type": "Guard", "route": [{"pause": 1}, {"pause": true}]}]})",
         "templates/bad.json: A (Guard): route[1].pause: expected a number, found a bool"},
        {R"({"name": "A", "components": [{"type": "Guard", "mode": "Sleepy"}]})",
         "templates/bad.json: A (Guard): mode: unknown value 'Sleepy' (one of Calm, Angry)"},
        {R"({"name": "A", "components": [{"type": "Guard", "weapon": "@nowhere"}]})",
         "templates/bad.json: A (Guard): weapon: missing reference '@nowhere'"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})",
         "templates/bad.json: A: unknown component type 'Nope'"},
        {R"({"name": "A", "position": [1, 2]})",
         "templates/bad.json: A: position: expected a list of 3 numbers"},
        {R"({"name": "A", "layer": "NoSuchLayer"})",
         "templates/bad.json: A: layer: unknown value 'NoSuchLayer' (one of Default"},
        {R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})",
         "templates/bad.json: A/B: id: 'x' is already the id of A"},
        {R"({"name": "A", "children": [{"name": "B", "id": "x"}, {"name": "C", "id": "x"}]})",
         "templates/bad.json: A/C: id: 'x' is already the id of A/B"},
    };
    for (const Case& c : cases) {
        write("templates/bad.json", c.text);
        // A new one for each case, because every case is written to the same path and an Assets
        // object shares what it has loaded before.
        engine::Assets assets(dir);
        engine::log::Capture capture;
        EXPECT_EQ(assets.load<engine::Template>("templates/bad.json"), nullptr) << c.text;
        const auto errors = capture.texts(engine::log::Level::Error);
        // Exactly one line: a mistake deep in the tree must not be reported again by the levels
        // around it.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the expected text.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
    engine::Assets assets(dir);
    engine::log::Capture capture;
    EXPECT_EQ(assets.load<GuardConfig>("missing.json"), nullptr);
    EXPECT_TRUE(
        capture.contains(engine::log::Level::Error,
                         "missing.json: cannot open the file (looked in " + dir.string() + ")"));
}

// The child asks for the file that is still being loaded, which would go on without end if it were
// followed.
TEST_F(DataTest, TemplatesThatContainThemselvesAreRefused) {
    write("templates/loop.json",
          R"({"name": "L", "children": [{"template": "templates/loop.json"}]})");
    engine::Assets assets(dir);
    engine::log::Capture capture;
    EXPECT_EQ(assets.load<engine::Template>("templates/loop.json"), nullptr);
    // The inner load fails inside the outer one, yet the log gets a single error for both.
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);
}

TEST_F(DataTest, SceneFileWakesObjectsInOrderAndLeavesNothingBehindOnError) {
    write("templates/guard.json", kGuardTemplate);
    // The second object starts from the template, then its own name and position replace those of
    // the template, while its Guard is added to the one already there.
    write("scene.json", R"({"objects": [
        {"name": "Level", "id": "level"},
        {"template": "templates/guard.json", "name": "G1", "position": [5, 0, 0],
         "components": [{"type": "Guard", "weapon": "@level"}]}
    ]})");
    engine::Assets assets(dir);
    engine::Scene scene(&assets);
    std::string error;
    ASSERT_TRUE(engine::loadSceneFile(scene, "scene.json", error)) << error;
    ASSERT_EQ(scene.rootCount(), 2u);
    engine::GameObject& g1 = scene.root(1);
    EXPECT_EQ(g1.name(), "G1");
    EXPECT_TRUE(engine::approxEqual(g1.transform().position(), engine::Vec3(5, 0, 0)));
    std::vector<Guard*> guards;
    g1.getComponents(guards);
    // The template's Guard comes first and the one from the scene file second; the indexes below
    // depend on that order.
    ASSERT_EQ(guards.size(), 2u);
    EXPECT_EQ(guards[1]->weapon.get(), &scene.root(0));
    EXPECT_EQ(guards[0]->wakeups, 1);

    // The first object is fine and only the second has a bad field, so this shows whether a good
    // object read before the error stays in the scene.
    write("broken.json", R"({"objects": [{"name": "Ok"}, {"name": "Bad", "colour": 1}]})");
    engine::Scene other(&assets);
    EXPECT_FALSE(engine::loadSceneFile(other, "broken.json", error));
    EXPECT_EQ(error, "broken.json: Bad: colour: unknown field");
    // Loading is all or nothing: "Ok" is gone too.
    EXPECT_EQ(other.rootCount(), 0u);
}

TEST_F(DataTest, SceneFileIdsAreItsOwnAndEachNamesOneObject) {
    write("templates/guard.json", kGuardTemplate);
    // The template's own ids ("gun", "helper") belong to the template, not to the scene file.
    write("scene.json", R"({"objects": [
        {"name": "Gun", "id": "gun"},
        {"template": "templates/guard.json", "name": "G1", "id": "g1",
         "components": [{"type": "Guard", "weapon": "@gun"}]}
    ]})");
    engine::Assets assets(dir);
    engine::Scene scene(&assets);
    std::string error;
    ASSERT_TRUE(engine::loadSceneFile(scene, "scene.json", error)) << error;
    std::vector<Guard*> guards;
    scene.root(1).getComponents(guards);
    ASSERT_EQ(guards.size(), 2u);
    // Both Guards were given "@gun", but each looks it up among the ids of its own file. The one
    // written in the scene file finds the first root object, the one from the template finds the
    // child inside its instance.
    EXPECT_EQ(guards[1]->weapon.get(), &scene.root(0));
    EXPECT_EQ(guards[0]->weapon.get(), scene.root(1).findChild("Gun"));

    // The id on an object made from a template counts as one of the scene file's ids, so it
    // clashes with the plain object's.
    write("twice.json", R"({"objects": [
        {"name": "One", "id": "hero"},
        {"template": "templates/guard.json", "name": "Two", "id": "hero"}
    ]})");
    engine::Scene other(&assets);
    EXPECT_FALSE(engine::loadSceneFile(other, "twice.json", error));
    EXPECT_EQ(error, "twice.json: Two: id: 'hero' is already the id of One");
    EXPECT_EQ(other.rootCount(), 0u);
}

}  // namespace

#include "engine/core/json_writer.h"

namespace {

TEST_F(DataTest, WrittenObjectsReadBackTheSame) {
    write("templates/guard.json", kGuardTemplate);
    engine::Assets assets(dir);
    auto t = assets.load<engine::Template>("templates/guard.json");
    ASSERT_TRUE(t);
    // Comparing the JSON of two saves covers all written fields in one go, including references,
    // which must come out under the same ids both times. The checks on `g` then show that the
    // values were really read, not merely written alike.
    const engine::Json saved = engine::writeObject(t->root());
    write("templates/saved.json", saved.dump(2));
    auto back = assets.load<engine::Template>("templates/saved.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::writeObject(back->root()), saved);
    const Guard* g = back->root().getComponent<Guard>();
    EXPECT_EQ(g->mode, Mode::Angry);
    EXPECT_EQ(g->weapon.get(), back->root().findChild("Gun"));
    EXPECT_EQ(saved["components"][0].count("wakeups"), 0u);  // run-time state is not saved
}

TEST_F(DataTest, AnObjectsOwnFieldsSurviveSavingLoadingAndCopying) {
    // The layer table is shared by the whole process. It is copied here and put back on the last
    // line, so that the name given below does not reach other tests.
    const engine::LayerTable savedLayers = engine::layers();
    // Gives slot 9 a name, so "Glass" in the file has to become layer 9 on the object and "Glass"
    // again when saved. Layer 12 of the bulb is written as a number in both directions.
    engine::layers().names[9] = "Glass";
    write("templates/lamp.json", R"({"name": "Lamp", "id": "lamp", "layer": "Glass",
        "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [1, 2, 1],
        "children": [{"name": "Bulb", "active": false, "layer": 12, "position": [0, 1, 0]}]})");
    engine::Assets assets(dir);
    auto t = assets.load<engine::Template>("templates/lamp.json");
    ASSERT_TRUE(t);
    const engine::Json saved = engine::writeObject(t->root());
    EXPECT_EQ(saved["layer"], "Glass");
    EXPECT_EQ(saved["children"][0]["layer"], 12);  // a layer without a name, by number
    EXPECT_EQ(saved["children"][0]["active"], false);
    write("templates/saved.json", saved.dump());
    auto back = assets.load<engine::Template>("templates/saved.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::writeObject(back->root()), saved);

    engine::Scene scene(&assets);
    // Copies the template that was read back, not the first one. The values checked below have
    // therefore gone through loading, saving, loading again and instantiating.
    engine::GameObject& copy = engine::instantiate(*back, scene);
    EXPECT_EQ(copy.name(), "Lamp");
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_TRUE(engine::approxEqual(copy.transform().localPosition(), engine::Vec3(1, 2, 3)));
    EXPECT_TRUE(engine::approxEqual(copy.transform().localRotation(),
                                    engine::fromEulerDegrees({0, 0, 90})));
    EXPECT_TRUE(engine::approxEqual(copy.transform().localScale(), engine::Vec3(1, 2, 1)));
    ASSERT_EQ(copy.childCount(), 1u);
    const engine::GameObject& bulb = copy.child(0);
    EXPECT_EQ(bulb.name(), "Bulb");
    EXPECT_EQ(bulb.layer(), 12);
    EXPECT_FALSE(bulb.activeSelf());
    EXPECT_TRUE(engine::approxEqual(bulb.transform().localPosition(), engine::Vec3(0, 1, 0)));
    engine::layers() = savedLayers;
}

}  // namespace

#include "engine/core/math_fields.h"

namespace {

// A record whose fields are a curve and a gradient, each stored in the file as a list of keys with
// times.
struct Look {
    engine::AnimationCurve scaleByHealth;
    engine::Gradient colour;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "scaleByHealth", scaleByHealth);
        engine::visit(v, "colour", colour);
    }
};

TEST_F(DataTest, CurvesAndGradientsLoadAndRoundTrip) {
    write("look.json", R"({
        "scaleByHealth": [{"time": 0, "value": 0.5}, {"time": 1, "value": 1.5}],
        "colour": {"mode": "Fixed", "colorKeys": [{"color": "#FF0000", "time": 0.5},
                                                   {"color": "#0000FF", "time": 1}]}})");
    engine::Assets assets(dir);
    auto look = assets.load<Look>("look.json");
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->scaleByHealth.evaluate(1), 1.5f);
    // Before the first key the curve holds that key's value, so -3 gives the 0.5 stored at time 0.
    EXPECT_FLOAT_EQ(look->scaleByHealth.evaluate(-3), 0.5f);
    EXPECT_EQ(look->colour.mode(), engine::GradientMode::Fixed);
    // In Fixed mode colours are not blended; a time takes the colour of the next key at or after
    // it. 0.25 comes before the key at 0.5 and is red, 0.75 lies between 0.5 and 1 and is blue.
    EXPECT_EQ(look->colour.evaluate(0.25f), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(look->colour.evaluate(0.75f), engine::Color(0, 0, 1, 1));

    // visitFields is not const, as it also serves loading, so saving goes through a copy that may
    // be changed.
    Look copy = *look;
    const engine::Json saved =
        engine::writeRecord([&](engine::FieldVisitor& v) { copy.visitFields(v); });
    write("look2.json", saved.dump());
    auto back = assets.load<Look>("look2.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colour.evaluate(0.75f), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(back->scaleByHealth.keys().size(), 2u);
}

}  // namespace
