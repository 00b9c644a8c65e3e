// Each scene reaches its own assets: those it was given, else the content folder's, kept by the
// scene itself.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "tests/support/test_folder.h"

namespace {

struct Note {
    std::string text;
    void visitFields(engine::FieldVisitor& v) { engine::visit(v, "text", text); }
};

TEST(SceneAssets, TwoScenesAliveAtOnceEachReadTheirOwn) {
    const auto dir = testing_support::freshTestFolder("deflect-scene-assets-");
    for (const char* folder : {"a", "b"}) {
        std::filesystem::create_directories(dir / folder);
        // Both folders get a file of the same name whose text is the folder's own name, so the
        // loaded text tells which folder was read.
        std::ofstream(dir / folder / "note.json") << R"({"text": ")" << folder << R"("})";
    }
    // Declared before the scenes, and so destroyed after them: each scene refers to the very
    // object it was given, as the address checks show.
    engine::Assets first(dir / "a");
    engine::Assets second(dir / "b");
    engine::Scene a(&first);
    engine::Scene b(&second);
    EXPECT_EQ(&a.assets(), &first);
    EXPECT_EQ(&b.assets(), &second);
    EXPECT_EQ(a.assets().load<Note>("note.json")->text, "a");
    EXPECT_EQ(b.assets().load<Note>("note.json")->text, "b");
    std::filesystem::remove_all(dir);
}

TEST(SceneAssets, ASceneGivenNoneHasTheContentFoldersOwn) {
    engine::Scene bare;
    engine::Assets& own = bare.assets();
    EXPECT_EQ(own.root(), engine::defaultContentDir());
    EXPECT_EQ(&bare.assets(), &own) << "made once, kept by the scene";
    engine::Scene other;
    // Both scenes are alive here, so differing addresses really mean two separate objects.
    EXPECT_NE(&other.assets(), &own) << "no cache shared between scenes";
}

}  // namespace
