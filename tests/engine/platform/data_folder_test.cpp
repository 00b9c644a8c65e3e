/*
 * The default data folder is chosen from two environment variables, and the choice is checked
 * along with the source reported for it. A second test sets a folder by hand and builds a file
 * path under it.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace engine {
namespace {

TEST(DataFolder, FollowsTheXdgRulesAndSaysWhenItFellBack) {
    const auto here = std::filesystem::current_path();
    // A null is an unset variable and "" an empty one; both must be passed over. An absolute
    // XDG_DATA_HOME wins, then HOME, then the working directory.
    const struct {
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
        DataFolderSource source;
    } cases[] = {
        {"/tmp/xdg", "/home/player", "/tmp/xdg/deflect", DataFolderSource::XdgDataHome},
        {nullptr, "/home/player", "/home/player/.local/share/deflect", DataFolderSource::Home},
        {"", "/home/player", "/home/player/.local/share/deflect", DataFolderSource::Home},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {"data", "/home/player", "/home/player/.local/share/deflect", DataFolderSource::Home},
        {"/tmp/xdg", nullptr, "/tmp/xdg/deflect", DataFolderSource::XdgDataHome},
        {nullptr, nullptr, here / ".deflect", DataFolderSource::WorkingDirectory},
        {"", "", here / ".deflect", DataFolderSource::WorkingDirectory},
    };
    for (const auto& c : cases) {
        // A std::string cannot be built from a null pointer, so unset values are replaced first.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        testing_support::ScopedEnvironment env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        const DataFolder folder = defaultDataFolder();
        EXPECT_EQ(folder.path, c.expected);
        EXPECT_EQ(folder.source, c.source);
    }
}

TEST(DataFolder, FilesOfTheRunGoInTheFolderSetAtStart) {
    // The folder is kept between calls: dataFilePath() is given only the relative name.
    setDataFolder("/tmp/run-data");
    EXPECT_EQ(dataFolder(), "/tmp/run-data");
    EXPECT_EQ(dataFilePath("saves/progress.json"), "/tmp/run-data/saves/progress.json");
}

}  // namespace
}  // namespace engine
