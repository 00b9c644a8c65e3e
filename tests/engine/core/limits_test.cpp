// Content past its limits: fields declared with limits, numbers too large for their field and
// hierarchies nested too deep stop the load with one error naming the file, the object path,
// the field and the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace {

struct Crowd : engine::Component {
    int size = 10;
    float spacing = 1;
    std::vector<int> rows;
    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "size", size, engine::Limits<int>{0, 100});
        engine::visit(v, "spacing", spacing, engine::Limits<float>{0.5f, 4.0f});
        engine::visit(v, "rows", rows);
    }
};

struct Row {
    int seats = 1;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "seats", seats, engine::Limits<int>{1, 8});
    }
};

struct Hall {
    std::vector<Row> rows;
    void visitFields(engine::FieldVisitor& v) { engine::visit(v, "rows", rows); }
};

class LimitsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::componentTypes().add<Crowd>("Crowd"); }
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("deflect-limits-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path) << text;
    }
    // `depth` objects, each the only child of the one before.
    static std::string nested(int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) text += R"({"name": "N", "children": [)";
        text += R"({"name": "N"})";
        for (int i = 1; i < depth; ++i) text += "]}";
        return text;
    }

    std::filesystem::path dir;
};

TEST_F(LimitsTest, ContentPastALimitGivesOneErrorNamingTheLimit) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Crowd", "size": 101}]})",
         "t.json: A (Crowd): size: must be from 0 to 100, found 101"},
        {R"({"name": "A", "components": [{"type": "Crowd", "size": -1}]})",
         "t.json: A (Crowd): size: must be from 0 to 100, found -1"},
        {R"({"name": "A", "components": [{"type": "Crowd", "spacing": 0.25}]})",
         "t.json: A (Crowd): spacing: must be from 0.5 to 4, found 0.25"},
        // Too large for the field's type, whatever its limits.
        {R"({"name": "A", "components": [{"type": "Crowd", "size": 3000000000}]})",
         "t.json: A (Crowd): size: expected a whole number from -2147483648 to 2147483647, "
         "found 3000000000"},
        {R"({"name": "A", "components": [{"type": "Crowd", "rows": [1, 1e12]}]})",
         "t.json: A (Crowd): rows[1]: expected a whole number from -2147483648 to 2147483647, "
         "found 1000000000000.0"},
        {R"({"name": "A", "components": [{"type": "Crowd", "spacing": 1e300}]})",
         "t.json: A (Crowd): spacing: expected a number a float can hold, found 1e+300"},
        // A hierarchy one level deeper than the limit.
        {nested(65), "t.json: " +
                         [] {
                             std::string path = "N";
                             for (int i = 1; i < 64; ++i) path += "/N";
                             return path;
                         }() +
                         ": children: objects nest at most 64 levels deep"},
    };
    for (const Case& c : cases) {
        write("t.json", c.text);
        engine::Assets assets(dir);
        std::string error;
        EXPECT_EQ(assets.tryLoad<engine::Template>("t.json", error), nullptr);
        EXPECT_EQ(error, c.expected);
    }
}

TEST_F(LimitsTest, LimitsHoldInsideListsOfRecordsAndAtTheirEnds) {
    write("hall.json", R"({"rows": [{"seats": 1}, {}, {"seats": 8}, {"seats": 9}]})");
    engine::Assets assets(dir);
    std::string error;
    EXPECT_EQ(assets.tryLoad<Hall>("hall.json", error), nullptr);
    EXPECT_EQ(error, "hall.json: rows[3].seats: must be from 1 to 8, found 9");

    write("hall.json", R"({"rows": [{"seats": 1}, {}, {"seats": 8}]})");
    engine::Assets fresh(dir);
    auto hall = fresh.tryLoad<Hall>("hall.json", error);
    ASSERT_NE(hall, nullptr) << error;
    EXPECT_EQ(hall->rows[1].seats, 1);  // absent: the default, not checked against the data
    EXPECT_EQ(hall->rows[2].seats, 8);
}

TEST_F(LimitsTest, AHierarchyAtTheDepthLimitLoads) {
    write("scene.json", R"({"objects": [)" + nested(64) + "]}");
    engine::Assets assets(dir);
    engine::Scene scene(&assets);
    std::string error;
    ASSERT_TRUE(engine::loadSceneFile(scene, "scene.json", error)) << error;
    const engine::GameObject* object = scene.find("N");
    int depth = 0;
    for (; object; object = object->childCount() ? &object->child(0) : nullptr) ++depth;
    EXPECT_EQ(depth, 64);
}

// A scene far deeper than any limit is refused before anything walks it: the 129th object
// opens the 257th level of lists and objects.
TEST_F(LimitsTest, ADeeplyNestedSceneIsRefusedAndLeavesNothing) {
    write("scene.json", R"({"objects": [)" + nested(20000) + "]}");
    engine::Assets assets(dir);
    engine::Scene scene(&assets);
    std::string error;
    EXPECT_FALSE(engine::loadSceneFile(scene, "scene.json", error));
    EXPECT_EQ(error, "scene.json: lists and objects nest at most 256 levels deep (line 1, column " +
                         std::to_string(13 + 127 * 27 + 1) + ")");
    EXPECT_EQ(scene.find("N"), nullptr);
}

// Any value nested that deep is refused, whatever field holds it; brackets inside strings and
// comments do not count.
TEST_F(LimitsTest, JsonNestedPastTheLimitIsRefusedWherever) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    write("t.json", R"({"name": "A",
        "layer": )" + deep +
                        "}");
    engine::Assets assets(dir);
    std::string error;
    EXPECT_EQ(assets.tryLoad<engine::Template>("t.json", error), nullptr);
    // The list opened at column 18 is the second level; its 256th bracket is one too many.
    EXPECT_EQ(error, "t.json: lists and objects nest at most 256 levels deep (line 2, column " +
                         std::to_string(18 + 255) + ")");

    write("t.json", R"({"name": ")" + deep + R"(\"[", // )" + deep + "\n/* " + deep +
                        R"( */ "position": [1, 2, 3]})");
    engine::Assets fresh(dir);
    auto loaded = fresh.tryLoad<engine::Template>("t.json", error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->root().name(), deep + "\"[");
}

}  // namespace
