/*
 * Checks how the content folder is chosen and that a scene's assets use the choice. The tests
 * steer it through two process-wide settings, setContentDir and an environment variable: the first
 * wins over the second, and with neither set the search goes beside the executable and then to the
 * source tree. The fixture's own content folder in the working directory is a decoy for that
 * search.
 */
#include "engine/core/content_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/assets.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Runs in a scratch working directory holding an empty content/ folder, with
// DEFLECT_CONTENT_DIR unset; puts both back after.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before unsetenv, which may invalidate the pointer getenv returned.
        // An empty savedEnv_ means there is nothing to put back.
        if (const char* env = std::getenv("DEFLECT_CONTENT_DIR")) savedEnv_ = env;
        unsetenv("DEFLECT_CONTENT_DIR");
        savedCwd_ = std::filesystem::current_path();
        scratch_ = std::filesystem::path(::testing::TempDir()) / "deflect-content-cwd";
        std::filesystem::create_directories(scratch_ / "content");
        std::filesystem::current_path(scratch_);
    }
    void TearDown() override {
        // Leaves the scratch directory before deleting it, so the process does not stay in a
        // directory that is gone.
        std::filesystem::current_path(savedCwd_);
        std::filesystem::remove_all(scratch_);
        if (!savedEnv_.empty()) setenv("DEFLECT_CONTENT_DIR", savedEnv_.c_str(), 1);
        setContentDir({});
    }

    std::filesystem::path scratch_, savedCwd_;
    std::string savedEnv_;
};

TEST_F(ContentFolderTest, AContentFolderInTheWorkingDirectoryDoesNotShadowTheGames) {
    const ContentFolder found = findContentFolder();
    ASSERT_FALSE(found.path.empty());
    EXPECT_NE(found.path, scratch_ / "content");
    EXPECT_TRUE(std::filesystem::exists(found.path / "scene.json")) << found.path;
    EXPECT_TRUE(found.how == "beside the executable" ||
                found.how == "in the source tree of this build")
        << found.how;
    ASSERT_GE(found.looked.size(), 2u) << "beside the executable first";
    // readlink does not terminate its result; the zeroed buffer and the one byte held back do.
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_EQ(found.looked[0], std::filesystem::path(exe).parent_path() / "content");
    // The search ends at the folder it accepts, so that one is last in the list.
    EXPECT_EQ(found.looked.back(), found.path);
}

TEST_F(ContentFolderTest, TheOptionThenTheEnvironment) {
    setenv("DEFLECT_CONTENT_DIR", "/from/environment", 1);
    ContentFolder found = findContentFolder();
    EXPECT_EQ(found.path, "/from/environment");
    EXPECT_EQ(found.how, "DEFLECT_CONTENT_DIR");

    setContentDir("/from/option");
    found = findContentFolder();
    EXPECT_EQ(found.path, "/from/option");
    EXPECT_EQ(found.how, "--content-dir");
    EXPECT_EQ(found.looked, std::vector<std::filesystem::path>{"/from/option"});
    EXPECT_EQ(Scene().assets().root(), "/from/option") << "a scene's own assets follow";

    // The variable is still set, so clearing the option brings it back into effect for the next
    // scene.
    setContentDir({});
    EXPECT_EQ(Scene().assets().root(), "/from/environment");
}

TEST_F(ContentFolderTest, AMissingFileSaysWhereItWasLookedFor) {
    setContentDir(scratch_ / "content");
    std::string error;
    // A record without fields is enough, since the load fails at opening the file.
    struct Empty {
        void visitFields(FieldVisitor&) {}
    };
    EXPECT_EQ(Scene().assets().tryLoad<Empty>("config/core.json", error), nullptr);
    EXPECT_EQ(error, "config/core.json: cannot open the file (looked in " +
                         (scratch_ / "content").string() + ")");
}

}  // namespace
}  // namespace engine
