/*
 * Checks which addresses openUrl accepts and how they reach the system opener. The first two tests
 * swap the launcher through setUrlLauncher, so no process starts; the RealOpener tests run a small
 * shell script named xdg-open and read back the arguments it received. The launcher is shared by
 * the whole process, so a test that replaces it must reset it with nullptr before the next one
 * runs.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "temp_folder.h"
#include "tests/support/scoped_environment.h"

namespace engine {
namespace {

using log::Level;
using Argv = std::vector<std::string>;

// Replaces the opener for one test with one that notes what it was started with.
struct NotedLaunches {
    // The lambda keeps `this`, so the object has to stay in place and outlive each openUrl call of
    // the test.
    NotedLaunches() {
        setUrlLauncher([this](const Argv& argv, std::string&) {
            launches.push_back(argv);
            return true;
        });
    }
    // Without this reset, a later openUrl would write into a list that is already destroyed.
    ~NotedLaunches() { setUrlLauncher(nullptr); }
    std::vector<Argv> launches;
};

TEST(OpenUrl, OnlyWebAddressesAreOpened) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "ftp://example.com/",
        "http://",
        "https:///path",
        "https:",
        "httpx://example.com",
        " https://example.com",
        "-https://example.com",
        "https://example.com/\nsecond line",
        "https://example.com/\x1b[2J",
    };
    NotedLaunches noted;
    for (const char* url : refused) {
        // A new capture for each address, so that the count of exactly one warning applies to that
        // address alone.
        log::Capture capture;
        EXPECT_FALSE(openUrl(url)) << url;
        ASSERT_EQ(capture.count(Level::Warning), 1u) << url;
        EXPECT_NE(capture.texts(Level::Warning)[0].find("only http:// and https:// addresses"),
                  std::string::npos);
        // One refused address holds a line break; it must not split the warning into two log
        // lines.
        EXPECT_EQ(capture.texts(Level::Warning)[0].find('\n'), std::string::npos);
    }
    EXPECT_TRUE(noted.launches.empty());

    const char* opened[] = {
        "https://play.google.com/store/apps/details?id=com.example.deflect",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/A",
        "https://x/;rm -rf ~",
        "https://x/$(touch pwned)`id`|cat&&echo 'quoted' \"twice\" > out",
    };
    for (const char* url : opened) {
        EXPECT_TRUE(isOpenableUrl(url)) << url;
        EXPECT_TRUE(openUrl(url)) << url;
    }
    // Stops the test here on a mismatch, because the loop below indexes launches by position.
    ASSERT_EQ(noted.launches.size(), std::size(opened));
    for (size_t i = 0; i < std::size(opened); ++i)
        EXPECT_EQ(noted.launches[i], (Argv{"xdg-open", opened[i]})) << "one plain argument";
}

TEST(OpenUrl, AnOpenerThatCannotStartIsLogged) {
    setUrlLauncher([](const Argv&, std::string& error) {
        error = "xdg-open: No such file or directory";
        return false;
    });
    log::Capture capture;
    EXPECT_FALSE(openUrl("https://example.com"));
    // The capture already holds the error, so the launcher can be reset before the text is
    // checked.
    setUrlLauncher(nullptr);
    EXPECT_TRUE(capture.contains(
        Level::Error, "cannot open https://example.com: xdg-open: No such file or directory"));
}

// A stand-in opener that writes down how many arguments it got, and each one.
class RealOpener : public testing_platform::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Writes the argument count, then each argument on its own line. The rename at the end
        // means that `args` appears only once it is complete, which the polling test depends on.
        put(dir / "xdg-open",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
            "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
        // A file made by put is not executable, and starting it would fail.
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        // Each shell construct would create a file of its own if a shell read the address, so a
        // stray name shows which one was run.
        url = "https://x/;touch " + (dir / "semicolon").string() + ";$(touch " +
              (dir / "dollar").string() + ")`touch " + (dir / "backtick").string() + "` ~ *";
    }
    std::string url;
};

TEST_F(RealOpener, AChildGetsTheAddressAsOneArgumentThatNoShellReads) {
    std::string error;
    const int pid = spawnProcess({(dir / "xdg-open").string(), url}, error);
    ASSERT_GT(pid, 0) << error;
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(contents(dir / "args"), "1\n" + url + "\n");
    // Also shows that args.tmp was renamed and not left behind.
    EXPECT_EQ(names(dir), (std::set<std::string>{"args", "xdg-open"}));

    // A program that cannot be started is reported to the caller as -1 with a reason, not as the
    // exit status of a child.
    EXPECT_EQ(spawnProcess({(dir / "missing").string()}, error), -1);
    EXPECT_EQ(error, (dir / "missing").string() + ": No such file or directory");
}

TEST_F(RealOpener, OpenUrlFindsTheOpenerOnThePath) {
    testing_support::ScopedEnvironment env;
    // The test folder comes first so that its script wins over an installed xdg-open; the old path
    // stays because the script needs dirname and mv.
    env.set("PATH", (dir.string() + ":" + std::getenv("PATH")).c_str());
    // No process id comes back to wait on, so the loop below polls up to 500 times 10 ms, about 5
    // seconds.
    ASSERT_TRUE(openUrl(url));
    // The opener runs on its own; give it a while to write.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "args"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(contents(dir / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "semicolon"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dollar"));
    EXPECT_FALSE(std::filesystem::exists(dir / "backtick"));
}

}  // namespace
}  // namespace engine
