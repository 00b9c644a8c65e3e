// Saved records: an inventory of counts, identifiers equal by value, a dictionary that goes into
// a file as two lists, whole files loaded and saved in the data folder, and the controller that
// owns a record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/write_failure.h"
#include "tests/support/test_folder.h"
#include "toolkit/core/inventory.h"
#include "toolkit/core/persitant_data_utils.h"
#include "toolkit/core/saved_data_controller.h"
#include "toolkit/core/tu_type_str_id.h"

namespace {

using engine::log::Level;
using testing_support::fileText;
using testing_support::writeText;
using toolkit::PersitantDataUtils;

// The numbers are what goes into the file, as in "type":7 for Level, so changing one would change
// the meaning of records already saved. The 32-bit base type also sets the range accepted on
// reading.
enum class Kind : std::int32_t { Coin = 0, Gem = 1, Level = 7 };
using Key = toolkit::TUTypeStrId<Kind>;
using Counts = toolkit::Inventory<Key>;
using Unit = toolkit::TransactionUnit<Key>;

const Key kCoin{Kind::Coin, ""};
const Key kGem{Kind::Gem, "blue"};
const Key kLevel{Kind::Level, ""};

struct Progress {
    Counts counts;
    bool music = true;

    // Serves both reading and writing. The names become the JSON members and the order of the
    // calls their order in the file, which the tests compare as exact text.
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "counts", counts);
        engine::visit(v, "music", music);
    }
};

// A fresh record starts with 5 blue gems.
class ProgressController : public toolkit::SavedDataController<Progress> {
protected:
    // Called for a record that could not be loaded and again by ResetData(). The 5 gems tell a
    // filled record from one that is merely default-constructed, and the counter shows how often
    // this ran.
    void FillInitialData(Progress& initialData) override {
        ++filled;
        initialData.counts.SetCount(kGem, 5);
    }

public:
    int filled = 0;
};

// The data folder of the program is a fresh folder of the test's own.
class SavedDataTest : public ::testing::Test {
protected:
    // The data folder is a setting of the whole process, so the earlier value is kept for
    // TearDown() to put back; otherwise later tests would work in a folder that is gone.
    void SetUp() override {
        previousDataFolder = engine::dataFolder();
        dir = testing_support::freshTestFolder("deflect-toolkit-");
        engine::setDataFolder(dir);
    }
    void TearDown() override {
        engine::setDataFolder(previousDataFolder);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    // Turned into a vector so that tests can compare it with a literal list. Listing the whole
    // folder also reveals leftovers such as temporary files.
    std::vector<std::string> names() const {
        const auto found = testing_support::fileNames(dir);
        return {found.begin(), found.end()};
    }

    std::filesystem::path previousDataFolder;
    std::filesystem::path dir;
};

TEST(InventoryTest, RewardsAndCostsOnStoredAndMissingKinds) {
    Counts counts;
    EXPECT_EQ(counts.GetCount(kCoin), 0);
    EXPECT_EQ(counts.size(), 0u) << "reading a missing kind adds nothing";

    counts.AddReward(kCoin, 30);
    // A reward may be negative and then takes away: 30 - 5 = 25.
    counts.AddReward(Unit(kCoin, -5));
    EXPECT_EQ(counts.GetCount(kCoin), 25);
    counts.SetCount(kLevel, 2);

    EXPECT_TRUE(counts.HasCost(Unit(kGem, 0))) << "a cost of 0, even of a kind never stored";
    // Paying 0 succeeds without creating an entry for the missing kind, which the next check
    // confirms.
    EXPECT_TRUE(counts.PayCost(Unit(kGem, 0)));
    EXPECT_FALSE(counts.contains(kGem));
    EXPECT_FALSE(counts.HasCost(Unit(kGem, 1)));
    EXPECT_FALSE(counts.PayCost(Unit(kCoin, 50)));
    EXPECT_EQ(counts.GetCount(kCoin), 25) << "a cost not met changes nothing";
    // A cost equal to the whole count can be paid, leaving 0.
    EXPECT_TRUE(counts.PayCost(Unit(kCoin, 25)));
    EXPECT_EQ(counts.GetCount(kCoin), 0);

    toolkit::TransactionUnitList<Unit> rewards;
    // The gem is listed twice and both units apply, 4 - 1 = 3. The coin starts again from the 0
    // left by the payment above.
    rewards.content = {Unit(kGem, 4), Unit(kCoin, 7), Unit(kGem, -1)};
    counts.AddRewards(rewards);
    EXPECT_EQ(counts.GetCount(kGem), 3);
    EXPECT_EQ(counts.GetCount(kCoin), 7);
}

TEST(InventoryTest, CountsStopAtTheEndsInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    Counts counts;
    counts.SetCount(kCoin, kMax);
    // Signed overflow is undefined in C++, so the limit has to be tested before adding and cannot
    // be noticed from the result.
    counts.AddReward(kCoin, 1);
    EXPECT_EQ(counts.GetCount(kCoin), kMax);
    counts.AddReward(kCoin, kMax);
    EXPECT_EQ(counts.GetCount(kCoin), kMax);
    counts.AddReward(kCoin, -1);
    EXPECT_EQ(counts.GetCount(kCoin), kMax - 1) << "a saturated count still counts down";
    counts.SetCount(kLevel, kMin + 1);
    // The lower end works the same way: kMin + 1 - 5 would be 4 below the smallest value and stops
    // at kMin.
    counts.AddReward(kLevel, -5);
    EXPECT_EQ(counts.GetCount(kLevel), kMin);
    counts.SetCount(kGem, -1);
    // Paying subtracts the cost, and -1 - (-2^63) is 2^63 - 1, exactly kMax. Negating the cost
    // first and adding it would overflow, because 2^63 has no 64-bit signed value.
    EXPECT_TRUE(counts.PayCost(Unit(kGem, kMin)));
    EXPECT_EQ(counts.GetCount(kGem), kMax) << "exactly the largest count, no overflow";
    counts.SetCount(kGem, 0);
    // From 0 the exact result would be 2^63, one more than fits, so here the count is really
    // clamped.
    EXPECT_TRUE(counts.PayCost(Unit(kGem, kMin)));
    EXPECT_EQ(counts.GetCount(kGem), kMax);
}

TEST(TUTypeStrIdTest, IdentityIsByValue) {
    // The second case joins its text at run time, so equal ids held in different storage must
    // still match. The others vary one part at a time: letter case, type and a single space.
    const struct {
        Key a, b;
        bool equal;
    } cases[] = {
        {{Kind::Coin, ""}, {Kind::Coin, ""}, true},
        {{Kind::Gem, "blue"}, {Kind::Gem, std::string("blu") + "e"}, true},
        {{Kind::Gem, "blue"}, {Kind::Gem, "Blue"}, false},
        {{Kind::Gem, "blue"}, {Kind::Coin, "blue"}, false},
        {{Kind::Coin, ""}, {Kind::Coin, " "}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.id + " / " + c.b.id);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // Hashes are compared for equal keys only, as different keys are allowed to collide.
        if (c.equal) {
            EXPECT_EQ(c.a.hash(), c.b.hash());
        }
    }
}

TEST_F(SavedDataTest, AFileWithoutItIsNoRecordAndLeavesNothing) {
    engine::log::Capture capture;
    // Starts with a value, so the check below shows that a failed load empties the optional and
    // does not leave an old record in it.
    std::optional<Progress> loaded = Progress{};
    EXPECT_FALSE(PersitantDataUtils::LoadData("progress.json", loaded));
    EXPECT_FALSE(loaded);
    // A missing file is a normal first start: the attempt is announced, but no error is logged and
    // nothing is set aside.
    EXPECT_EQ(capture.texts(Level::Info),
              std::vector<std::string>{"Loading " + dir.string() + "/progress.json"});
    EXPECT_EQ(capture.count(Level::Error), 0u);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), dir.string() + "/a/b.json");
}

// Pairs go out in the order their keys were first added, compact, members in order; read back,
// a key made in code finds the entry of the file.
TEST_F(SavedDataTest, ARecordIsWrittenCompactInOrderAndReadBack) {
    Progress progress;
    // Added in an order that matches neither the numbers of Kind nor the size of the counts, so
    // sorted output would fail the comparison.
    progress.counts.SetCount(kLevel, 3);
    progress.counts.SetCount(kGem, 57);
    progress.counts.SetCount(kCoin, 120);
    // Changes an existing entry, 3 + 1 = 4, which must keep its first place and not move to the
    // end.
    progress.counts.AddReward(kLevel, 1);
    // The opposite of the default, so reading back false proves that the member really came from
    // the file.
    progress.music = false;
    std::string error;
    ASSERT_TRUE(PersitantDataUtils::SaveData("progress.json", progress, error)) << error;
    // Keys and values are two parallel lists matched by position: the 57 in second place belongs
    // to the blue gem, also second.
    EXPECT_EQ(fileText(dir / "progress.json"),
              R"({"counts":{"keys":[{"type":7,"id":""},{"type":1,"id":"blue"},{"type":0,"id":""}],)"
              R"("values":[4,57,120]},"music":false})");

    engine::log::Capture capture;
    std::optional<Progress> loaded;
    ASSERT_TRUE(PersitantDataUtils::LoadData("progress.json", loaded));
    // The keys are built anew here, so the lookup can only succeed by comparing values.
    EXPECT_EQ(loaded->counts.GetCount(Key(Kind::Gem, "blue")), 57);
    EXPECT_EQ(loaded->counts.GetCount(Key(Kind::Coin, "")), 120);
    EXPECT_EQ(loaded->counts.GetCount(kLevel), 4);
    EXPECT_FALSE(loaded->music);
    std::vector<Key> order;
    for (const auto& entry : loaded->counts) order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<Key>{kLevel, kGem, kCoin}));
    EXPECT_EQ(capture.count(Level::Error), 0u);

    ASSERT_TRUE(PersitantDataUtils::RemoveData("progress.json", error)) << error;
    EXPECT_TRUE(names().empty());
    // Removing a file that does not exist counts as success, so callers need not check for it
    // first.
    EXPECT_TRUE(PersitantDataUtils::RemoveData("progress.json", error)) << "gone already";
}

// Missing members keep their defaults; unknown ones are ignored.
TEST_F(SavedDataTest, MissingMembersKeepTheirDefaults) {
    // The key has no id, music is absent and extra belongs to no field. All three are accepted,
    // and the key still finds kCoin.
    writeText(dir / "progress.json", R"({"counts":{"keys":[{"type":0}],"values":[9]},"extra":1})");
    std::optional<Progress> loaded;
    ASSERT_TRUE(PersitantDataUtils::LoadData("progress.json", loaded));
    EXPECT_EQ(loaded->counts.GetCount(kCoin), 9);
    EXPECT_TRUE(loaded->music);
}

// A file that does not hold the record is never read in part: it is moved aside, and the error
// names where and why.
TEST_F(SavedDataTest, AFileThatDoesNotHoldTheRecordIsSetAside) {
    const auto file = dir / "progress.json";
    // Each reason starts with the path to the offending place, as in counts.keys[2] for the third
    // key, which repeats the first. Two of the numbers would pass unnoticed if they were narrowed:
    // 4294967296 is 2^32 and would become type 0, a coin, and 18446744073709551615 is 2^64 - 1 and
    // would become -1.
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {R"({"counts":{"keys":[{"type":0,"id":""},{"type":1,"id":""},{"type":7,"id":""}],)"
         R"("values":[1,2]}})",
         "counts: there are 3 keys and 2 values after deserialization. Make sure that both key "
         "and value types are serializable."},
        {R"({"counts":{"keys":[{"type":0,"id":""},{"type":1,"id":"x"},{"type":0,"id":""}],)"
         R"("values":[1,2,3]}})",
         "counts.keys[2]: An item with the same key has already been added"},
        {R"({"counts":{"keys":[{"type":0,"id":""}],"values":[1.5]}})",
         "counts.values[0]: expected a whole number from -9223372036854775808 to "
         "9223372036854775807"},
        {R"({"counts":{"keys":[{"type":0,"id":""}],"values":[18446744073709551615]}})",
         "counts.values[0]: expected a whole number from -9223372036854775808 to "
         "9223372036854775807"},
        {R"({"counts":{"keys":[{"type":4294967296,"id":""}],"values":[1]}})",
         "counts.keys[0].type: expected a whole number from -2147483648 to 2147483647"},
        {R"({"counts":{"keys":[{"type":0,"id":3}],"values":[1]}})",
         "counts.keys[0].id: expected a string, found a number"},
        {R"({"counts":{"keys":{},"values":[]}})", "counts.keys: expected a list"},
        {R"({"counts":[],"music":true})", "counts: expected an object"},
        {R"({"music":"yes"})", "music: expected a bool, found a string"},
        {"[]", "expected an object"},
        {R"({"counts":{"keys":[],"val)", "malformed JSON"},
        {"", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(file, c.text);
        engine::log::Capture capture;
        std::optional<Progress> loaded;
        EXPECT_FALSE(PersitantDataUtils::LoadData("progress.json", loaded));
        EXPECT_FALSE(loaded);
        const auto errors = capture.texts(Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the start is compared, up to the reason, because further detail may follow it
        // before the closing bracket. The part about the new place is searched for separately.
        const std::string start = "saved data " + file.string() + " unreadable (" + c.why;
        EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("): moved aside to " + file.string() + ".corrupt1"),
                  std::string::npos)
            << errors[0];
        // The set-aside file keeps the exact bytes of the original, so nothing the player had is
        // lost.
        EXPECT_EQ(fileText(dir / "progress.json.corrupt1"), c.text);
        EXPECT_EQ(names(), std::vector<std::string>{"progress.json.corrupt1"});
        // Frees the number again. Otherwise the next case would be moved to .corrupt2 and the
        // fixed names above would not match.
        std::filesystem::remove(dir / "progress.json.corrupt1");
    }
}

// Something that cannot even be read (here a folder in the file's place) is set aside too,
// after the earlier ones, none of which is replaced.
TEST_F(SavedDataTest, AnUnreadableFileIsSetAsideAfterEarlierOnes) {
    // Takes the first number, so the new file has to become .corrupt2.
    writeText(dir / "progress.json.corrupt1", "first");
    // A folder exists under the name but cannot be read as a file. The inner folder shows later
    // that it was moved with its contents and not recreated empty.
    std::filesystem::create_directories(dir / "progress.json" / "inside");
    engine::log::Capture capture;
    std::optional<Progress> loaded;
    EXPECT_FALSE(PersitantDataUtils::LoadData("progress.json", loaded));
    ASSERT_EQ(capture.count(Level::Error), 1u);
    EXPECT_EQ(capture.texts(Level::Error)[0],
              "saved data " + (dir / "progress.json").string() + " unreadable (cannot read " +
                  (dir / "progress.json").string() + ": Is a directory): moved aside to " +
                  (dir / "progress.json.corrupt2").string());
    EXPECT_EQ(fileText(dir / "progress.json.corrupt1"), "first");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "progress.json.corrupt2" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.json"));
}

TEST_F(SavedDataTest, AWriteThatFailsLeavesTheOldFile) {
    Progress progress;
    progress.counts.SetCount(kCoin, 1);
    std::string error;
    ASSERT_TRUE(PersitantDataUtils::SaveData("progress.json", progress, error)) << error;
    const std::string old = fileText(dir / "progress.json");
    // Makes the new text differ from the old one, so a write that got through in part or in full
    // would show in the comparison below.
    progress.counts.SetCount(kCoin, 2);
    for (auto step : {engine::WriteStep::Open, engine::WriteStep::Write, engine::WriteStep::Sync,
                      engine::WriteStep::Rename}) {
        // Lives for one turn of the loop, so each step of the write fails on its own. Whichever
        // one it is, the caller gets the same message.
        engine::SimulatedWriteFailure full(step, ENOSPC);
        EXPECT_FALSE(PersitantDataUtils::SaveData("progress.json", progress, error));
        EXPECT_EQ(error,
                  "cannot write " + (dir / "progress.json").string() + ": No space left on device");
        EXPECT_EQ(fileText(dir / "progress.json"), old);
        // No half-written or temporary file may stay behind, even when the failure comes as late
        // as the rename.
        EXPECT_EQ(names(), std::vector<std::string>{"progress.json"});
    }
    // Text that JSON cannot carry is refused before anything is written.
    progress.counts.SetCount(Key(Kind::Gem, "\xff"), 1);
    // The byte 0xff never occurs in valid UTF-8, which JSON text requires. No failure is simulated
    // here: the refusal comes from the record itself.
    EXPECT_FALSE(PersitantDataUtils::SaveData("progress.json", progress, error));
    // Just the prefix is checked, since the reason after it describes the text and not a system
    // error.
    EXPECT_EQ(error.rfind("cannot write " + (dir / "progress.json").string() + ": ", 0), 0u)
        << error;
    EXPECT_EQ(fileText(dir / "progress.json"), old);
}

class SavedDataControllerTest : public SavedDataTest {
protected:
    void SetUp() override {
        // Must run first: it switches the data folder, and the controller's relative dataPath is
        // resolved against that folder.
        SavedDataTest::SetUp();
        controller = &scene.createObject("Saves").addComponent<ProgressController>();
        controller->dataPath = "progress.json";
        // Counts the saves announced by the event, including the one made by the first use of a
        // fresh record.
        controller->onStoredPlayerDataUpdated.addListener(*controller, [this] { ++saves; });
    }
    engine::Scene scene;
    ProgressController* controller = nullptr;
    int saves = 0;
};

// No readable file: a fresh record, filled in, written at once, on the first use only.
TEST_F(SavedDataControllerTest, TheFirstUseWithoutAFileWritesAFreshRecord) {
    // Asking whether the record is loaded does not load it; the folder is still empty afterwards.
    EXPECT_FALSE(controller->IsLoaded());
    EXPECT_TRUE(names().empty()) << "nothing is loaded before the first use";
    engine::log::Capture capture;
    // This first access does everything at once: it looks for the file, finds none, fills a new
    // record and saves it, which raises the event.
    EXPECT_EQ(controller->SavedData().counts.GetCount(kGem), 5);
    EXPECT_EQ(controller->filled, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(fileText(dir / "progress.json"),
              R"({"counts":{"keys":[{"type":1,"id":"blue"}],"values":[5]},"music":true})");
    // Later accesses return the same record. Changing it touches memory only, so the file stays
    // behind until SaveData() is called.
    controller->SavedData().counts.AddReward(kCoin, 3);
    EXPECT_EQ(controller->filled, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(capture.texts(Level::Info),
              std::vector<std::string>{"Loading " + (dir / "progress.json").string()});
}

TEST_F(SavedDataControllerTest, AnUnreadableFileIsKeptAsideAndAFreshRecordTakesItsPlace) {
    // One key and no values, so the lists do not match and the load fails.
    writeText(dir / "progress.json", R"({"counts":{"keys":[{"type":0,"id":""}],"values":[]}})");
    engine::log::Capture capture;
    EXPECT_EQ(controller->SavedData().counts.GetCount(kGem), 5);
    EXPECT_EQ(capture.count(Level::Error), 1u);
    EXPECT_EQ(fileText(dir / "progress.json.corrupt1"),
              R"({"counts":{"keys":[{"type":0,"id":""}],"values":[]}})");
    // The fresh record is written under the original name, which is free again because the damaged
    // file was moved and not copied.
    EXPECT_EQ(fileText(dir / "progress.json"),
              R"({"counts":{"keys":[{"type":1,"id":"blue"}],"values":[5]},"music":true})");
}

TEST_F(SavedDataControllerTest, AFailedSaveIsLoggedAndTheNextOneWritesTheRecord) {
    // The first access has already saved a fresh record; this change reaches the file with the
    // SaveData() below.
    controller->SavedData().counts.SetCount(kCoin, 10);
    ASSERT_TRUE(controller->SaveData());
    const std::string saved = fileText(dir / "progress.json");
    controller->SavedData().counts.SetCount(kCoin, 11);
    engine::log::Capture capture;
    {
        // The inner block ends the simulated failure, so that the later save can succeed with the
        // same controller.
        engine::SimulatedWriteFailure readOnly(engine::WriteStep::Open, EROFS);
        EXPECT_FALSE(controller->SaveData());
    }
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"saved data not written: cannot write " +
                                       (dir / "progress.json").string() +
                                       ": Read-only file system; playing on with the data in "
                                       "memory, written again at the next save"});
    EXPECT_EQ(fileText(dir / "progress.json"), saved);
    EXPECT_EQ(controller->SavedData().counts.GetCount(kCoin), 11) << "memory is unchanged";
    // The retry needs no new change: the value 11 is still in memory and is written as it stands.
    EXPECT_TRUE(controller->SaveData());
    std::optional<Progress> loaded;
    // Loads the file separately from the controller, whose own record would show 11 whether or not
    // the save worked.
    ASSERT_TRUE(PersitantDataUtils::LoadData("progress.json", loaded));
    EXPECT_EQ(loaded->counts.GetCount(kCoin), 11);
}

TEST_F(SavedDataControllerTest, AListenerThatFailsDoesNotStopTheSave) {
    // Registered before the first access, so it throws during the save of the fresh record too,
    // not just in the explicit one.
    controller->onStoredPlayerDataUpdated.addListener(
        *controller, [] { throw std::runtime_error("the listener broke"); });
    engine::log::Capture capture;
    controller->SavedData().counts.SetCount(kCoin, 4);
    EXPECT_TRUE(controller->SaveData());
    // Looks for the message without counting it, since more than one save has run by now.
    EXPECT_TRUE(
        capture.contains(Level::Error, "a listener of the save failed: the listener broke"));
    std::optional<Progress> loaded;
    ASSERT_TRUE(PersitantDataUtils::LoadData("progress.json", loaded));
    EXPECT_EQ(loaded->counts.GetCount(kCoin), 4);
}

TEST_F(SavedDataControllerTest, ResetDataReplacesTheRecordInMemoryAndOnDisk) {
    controller->SavedData().counts.SetCount(kCoin, 4);
    controller->SavedData().music = false;
    ASSERT_TRUE(controller->SaveData());
    // Drops the saves made so far, by the first access and by SaveData(), so that only the one
    // from ResetData() is counted.
    saves = 0;
    controller->ResetData();
    EXPECT_EQ(saves, 1);
    // Once for the first access and once for the reset.
    EXPECT_EQ(controller->filled, 2);
    // The coins are gone and music is back to true, so the record was replaced by a new one before
    // filling. Running FillInitialData() over the old record would have changed the gems only.
    EXPECT_EQ(controller->SavedData().counts.GetCount(kCoin), 0);
    EXPECT_TRUE(controller->SavedData().music);
    EXPECT_EQ(fileText(dir / "progress.json"),
              R"({"counts":{"keys":[{"type":1,"id":"blue"}],"values":[5]},"music":true})");
}

}  // namespace
