// The save file as players have it on their phones: the texts below are byte-for-byte what the
// game wrote before saved records went through the field declarations. Each loads with its
// values and is written back to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "game/flow/shell/saved_data_controller.h"
#include "tests/support/test_folder.h"

namespace {

using game::SavedDataTUCategory;
using game::SavedDataTUType;

struct Count {
    SavedDataTUType type;
    std::int64_t count;
};

struct SavedFile {
    const char* what;
    std::string text;
    std::vector<Count> counts;  // in file order
    bool vibrationEnabled;
    bool audioEnabled;
};

const SavedFile kFiles[] = {
    {"a fresh record",
     R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,)"
     R"("audioEnabled":true})",
     {},
     true,
     true},
    {"the progression counts",
     R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],)"
     R"("values":[3,57,120]},"vibrationEnabled":true,"audioEnabled":true})",
     {{SavedDataTUType::LEVEL_IDX, 3},
      {SavedDataTUType::BEST_SCORE_DEFAULT, 57},
      {SavedDataTUType::CURRENCY, 120}},
     true,
     true},
    {"a named key, a count past 2^53, vibration off",
     R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""},)"
     R"({"type":1,"id":"blue \"ö\""}],"values":[3,57,120,9007199254740993]},)"
     R"("vibrationEnabled":false,"audioEnabled":true})",
     {{SavedDataTUType::LEVEL_IDX, 3},
      {SavedDataTUType::BEST_SCORE_DEFAULT, 57},
      {SavedDataTUType::CURRENCY, 120},
      {SavedDataTUType(SavedDataTUCategory::SKIN, "blue \"ö\""), 9007199254740993}},
     false,
     true},
};

// The test program's own data folder (data_folder_environment.cpp), without a save.
std::filesystem::path freshSaveFile() {
    const auto path = engine::dataFilePath(game::kSaveFileName);
    std::filesystem::remove(path);
    return path;
}

TEST(SavedFilesTest, ASaveLoadsWithItsValuesAndIsWrittenBackToTheSameBytes) {
    for (const SavedFile& file : kFiles) {
        SCOPED_TRACE(file.what);
        const auto path = freshSaveFile();
        testing_support::writeText(path, file.text);
        engine::log::Capture capture;
        engine::Scene scene;
        auto& saves = scene.createObject("Saves").addComponent<game::SavedDataController>();
        const game::SavedData& data = saves.SavedData();
        EXPECT_EQ(capture.count(engine::log::Level::Error), 0u);
        std::vector<std::pair<SavedDataTUType, std::int64_t>> counts;
        for (const auto& entry : data.inventory) counts.emplace_back(entry.key, entry.value);
        ASSERT_EQ(counts.size(), file.counts.size());
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(counts[i].first, file.counts[i].type) << i;
            EXPECT_EQ(counts[i].second, file.counts[i].count) << i;
        }
        EXPECT_EQ(data.vibrationEnabled, file.vibrationEnabled);
        EXPECT_EQ(data.audioEnabled, file.audioEnabled);

        std::filesystem::remove(path);
        ASSERT_TRUE(saves.SaveData());
        EXPECT_EQ(testing_support::fileText(path), file.text);
    }
}

// Without a file the game starts from a fresh record, written at once in the same form.
TEST(SavedFilesTest, AFreshSaveIsWrittenAsBefore) {
    const auto path = freshSaveFile();
    engine::Scene scene;
    scene.createObject("Saves").addComponent<game::SavedDataController>().SavedData();
    EXPECT_EQ(testing_support::fileText(path), kFiles[0].text);
}

}  // namespace
