// Saved records through the field declarations: members written in declaration order, 64-bit
// counts exact, maps by key, fields of several kinds keeping their kind; read back lenient about
// presence and strict about types, every error naming the member's path. The cloner copies the
// same kinds of field.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/json_reader.h"
#include "engine/core/json_writer.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace {

using Setting = std::variant<int, float, std::string>;
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();

// Refuses a range whose ends are the wrong way round, once both are read.
struct Range {
    int low = 0;
    int high = 10;
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "low", low);
        engine::visit(v, "high", high);
        // Both members have to be visited first, or the check would compare a stale value. A
        // missing member takes part with its current value: {"low": 11} alone is rejected too,
        // since high stays 10.
        if (low > high) v.reject("high", "is below low");
    }
};

// The initial values double as what a member keeps when the text leaves it out, and the tests
// below rely on them.
struct Record {
    std::int64_t coins = 5;
    std::vector<std::int64_t> history;
    std::map<std::string, std::int64_t> best;
    Setting setting = 1;
    std::vector<Setting> mixed;
    Range range;
    float volume = 1;
    bool music = true;

    // The order of these calls is the order of the keys in the written text, so moving a line
    // changes the output.
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "coins", coins);
        engine::visit(v, "history", history);
        engine::visit(v, "best", best);
        engine::visit(v, "setting", setting);
        engine::visit(v, "mixed", mixed);
        engine::visit(v, "range", range);
        engine::visit(v, "volume", volume);
        engine::visit(v, "music", music);
    }
};

// Works on a copy because visitFields is not const: the same function serves for reading and
// writing.
std::string write(Record record) {
    return engine::writeRecord([&](engine::FieldVisitor& v) { record.visitFields(v); }).dump();
}

// Fails in either of two stages, parsing the text or filling the record, and both report through
// the same error string.
bool read(std::string_view text, Record& record, std::string& error) {
    const auto json = engine::parseJson(text, error);
    if (!json) return false;
    return engine::readSavedRecord(
        *json, [&](engine::FieldVisitor& v) { record.visitFields(v); }, error);
}

TEST(SavedRecordTest, WrittenInDeclarationOrderAndReadBackExactly) {
    Record record;
    record.coins = kInt64Max;
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so it survives
    // only if integers never pass through floating point.
    record.history = {kInt64Min, 9007199254740993, -1};
    // Inserted in reverse, but std::map sorts by key, so "zone a" is written first.
    record.best = {{"zone b", 7}, {"zone a", 12}};
    record.setting = 0.1f;
    // 3 and 4.0f test how kinds are told apart: the int is written as 3 and the float as 4.0, and
    // that decimal point makes it a float again on reading.
    record.mixed = {Setting(3), Setting(2.5f), Setting("x"), Setting(4.0f)};
    record.volume = 0.3f;
    record.music = false;
    const std::string text = write(record);
    EXPECT_EQ(
        text,
        R"({"coins":9223372036854775807,"history":[-9223372036854775808,9007199254740993,-1],)"
        R"("best":{"zone a":12,"zone b":7},"setting":0.1,"mixed":[3,2.5,"x",4.0],)"
        R"("range":{"low":0,"high":10},"volume":0.3,"music":false})");

    Record back;
    // An entry that is absent from the text, to show that reading clears the map rather than
    // merging into it.
    back.best = {{"gone", 1}};
    std::string error;
    ASSERT_TRUE(read(text, back, error)) << error;
    EXPECT_EQ(back.coins, kInt64Max);
    EXPECT_EQ(back.history, record.history);
    EXPECT_EQ(back.best, record.best) << "the file's entries replace the map's";
    EXPECT_EQ(back.setting, record.setting);
    EXPECT_EQ(back.mixed, record.mixed) << "a whole float stays a float";
    EXPECT_EQ(back.volume, 0.3f);
    EXPECT_FALSE(back.music);
    // Writing the result again must give the same text, which also covers members not compared one
    // by one.
    EXPECT_EQ(write(back), text);
}

// Floats are written as their shortest decimal, which may lie just outside the float range.
TEST(SavedRecordTest, FloatsReadBackAsTheFloatsWritten) {
    // The largest float is the edge case: its shortest decimal, 3.4028235e+38, is slightly above
    // the float's exact value but still rounds to it. 3.4028236e+38, refused in a later test, is
    // past the halfway point to the next step.
    for (const float volume :
         {0.1f, 1e-7f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
          std::numeric_limits<float>::denorm_min()}) {
        SCOPED_TRACE(volume);
        Record record;
        record.volume = volume;
        Record back;
        std::string error;
        ASSERT_TRUE(read(write(record), back, error)) << error;
        EXPECT_EQ(back.volume, volume);
    }
}

TEST(SavedRecordTest, MissingMembersKeepTheirValuesAndUnknownOnesArePassedOver) {
    Record record;
    std::string error;
    // Has an unknown member at both levels, and a range with only one end, so low must keep its 0.
    ASSERT_TRUE(read(R"({"range": {"high": 4, "later": []}, "newer": {"a": 1}})", record, error))
        << error;
    EXPECT_EQ(record.coins, 5);
    EXPECT_EQ(record.range.low, 0);
    EXPECT_EQ(record.range.high, 4);
    EXPECT_EQ(record.setting, Setting(1));
    EXPECT_TRUE(record.music);
}

TEST(SavedRecordTest, AValueOfTheWrongKindOrOutOfRangeFailsNamingItsPath) {
    // Shared start of the 64-bit messages. Each case appends what was found: the number itself if
    // it was a number, otherwise the kind of value.
    const std::string int64Range =
        "expected a whole number from -9223372036854775808 to 9223372036854775807, found ";
    // Several cases sit one step outside a range: 9223372036854775808 is one above the 64-bit
    // maximum, and 2147483648 one above the int maximum. The latter fails for setting even though
    // its variant could hold a float, because a number written without a fraction or exponent is
    // taken as an int. Paths join members with dots and list positions with brackets, as in
    // range.high and mixed[2].
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {"[]", "expected an object, found a list"},
        {"3", "expected an object, found a number"},
        {R"({"coins": "3"})", "coins: " + int64Range + "a string"},
        {R"({"coins": 1.5})", "coins: " + int64Range + "1.5"},
        {R"({"coins": 9223372036854775808})", "coins: " + int64Range + "9223372036854775808"},
        {R"({"history": [1, null]})", "history[1]: " + int64Range + "null"},
        {R"({"history": {}})", "history: expected a list, found an object"},
        {R"({"best": 3})", "best: expected an object, found a number"},
        {R"({"best": {"zone a": true}})", "best.zone a: " + int64Range + "a bool"},
        {R"({"setting": [1]})", "setting: expected an int, a float or a string, found a list"},
        {R"({"setting": 2147483648})",
         "setting: expected a whole number from -2147483648 to 2147483647, found 2147483648"},
        {R"({"setting": 1e300})", "setting: expected a number a float can hold, found 1e+300"},
        {R"({"volume": 3.4028236e38})",
         "volume: expected a number a float can hold, found 3.4028236e+38"},
        {R"({"mixed": [1, "x", false]})",
         "mixed[2]: expected an int, a float or a string, found a bool"},
        {R"({"range": []})", "range: expected an object, found a list"},
        {R"({"range": {"low": 5, "high": 4}})", "range.high: is below low"},
        {R"({"music": 1})", "music: expected a bool, found a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record record;
        std::string error;
        EXPECT_FALSE(read(c.text, record, error));
        EXPECT_EQ(error, c.error);
    }
}

struct Tally : engine::Component {
    std::int64_t total = 0;
    std::map<std::string, Setting> settings;
    // Starts as the int 0, since a default-constructed variant holds its first alternative.
    Setting last;
    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "total", total);
        engine::visit(v, "settings", settings);
        engine::visit(v, "last", last);
    }
};

TEST(SavedRecordTest, ACopyOfAnObjectHasTheSameCountsMapsAndKinds) {
    engine::componentTypes().add<Tally>("Tally");
    engine::Scene scene;
    auto& original = scene.createObject("Counter").addComponent<Tally>();
    // An odd number of this size cannot be held by a double, so a copy made through floating point
    // would differ.
    original.total = kInt64Min + 1;
    // One entry for each alternative of Setting: an int, a string and a float.
    original.settings = {{"cohort", 2}, {"language", "fr"}, {"volume", 0.5f}};
    // Changes the kind from int to string, so the copy must take over the alternative as well as
    // the value.
    original.last = "done";
    const Tally* copy = engine::instantiate(original.gameObject()).getComponent<Tally>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->total, original.total);
    EXPECT_EQ(copy->settings, original.settings);
    EXPECT_EQ(copy->last, original.last);
}

}  // namespace
