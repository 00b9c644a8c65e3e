// Files the player, a crash or a bad edit can leave in the data and content folders: none of
// them stops the game from starting, hangs it, or floods its log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_folder.h"
#include "run_app.h"
#include "tests/support/test_folder.h"

namespace {

using testing_app::runApp;

class UntrustedFiles : public testing_app::AppFolderTest {
protected:
    std::filesystem::path data() const { return dir / "data"; }
    struct Output {
        int status;
        std::string out;
        std::string err;
    };
    // Runs the program inside this process and returns what it printed. Both captures must be
    // collected before the next run, since googletest allows only one capture of a stream at a
    // time; the log's file is reset because that setting is shared by the whole process.
    Output run(std::vector<std::string> args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = runApp(args);
        engine::log::setFile({});
        return {status, testing::internal::GetCapturedStdout(),
                testing::internal::GetCapturedStderr()};
    }
    Output play(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir", data().string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    // Compared byte for byte with the written save, so a change in key order, spacing or defaults
    // shows up here.
    static constexpr const char* kFresh =
        R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})";
};

// The save is set aside and play starts afresh; the next launch starts cleanly too.
TEST_F(UntrustedFiles, ASaveTheParserChokesOnIsSetAsideAndPlayStartsAfresh) {
    // Leading spaces are legal JSON, so the parser gets through all five million before failing on
    // the unquoted key. An error message quoting what had been read would be megabytes long, which
    // the size limit below catches.
    std::string longFile(5'000'000, ' ');
    longFile += "{x";
    // The first three texts are well-formed JSON whose number exceeds the largest double, about
    // 1.8e308: in an object, in an array at the root, and among the inventory's values. Only the
    // last breaks the grammar.
    for (const std::string& text :
         {std::string(R"({"x":1e999})"), std::string(R"([-1e999])"),
          std::string(R"({"inventory":{"keys":[],"values":[1e400]}})"), longFile}) {
        SCOPED_TRACE(text.substr(0, 40));
        // Starting from an empty folder keeps the set-aside file's name at "corrupt1" for each
        // text.
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        testing_support::writeText(data() / "save.json", text);
        const Output first = play();
        EXPECT_EQ(first.status, 0) << first.err.substr(0, 500);
        // The player's bytes are kept unchanged under the new name, so nothing is lost when play
        // starts afresh.
        EXPECT_EQ(testing_support::fileText(data() / "save.json.corrupt1"), text);
        EXPECT_EQ(testing_support::fileText(data() / "save.json"), kFresh);
        for (const std::string& file :
             {first.err, testing_support::fileText(data() / "deflect.log")})
            EXPECT_LT(file.size(), 2000u) << "no line quotes the whole file";
        const Output second = play();
        EXPECT_EQ(second.status, 0);
        EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
    }
}

TEST_F(UntrustedFiles, AFifoInPlaceOfTheSaveOrThePreferencesDoesNotHangTheStart) {
    for (const char* name : {"save.json", "prefs.json"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
        // here, so a plain open would hang the test.
        ASSERT_EQ(::mkfifo((data() / name).c_str(), 0600), 0);
        const Output played = play();
        EXPECT_EQ(played.status, 0) << played.err;
        // Printing the level must also get past the FIFO, and it reports level 0, as for a new
        // player. Only the first two characters are compared because the level's sections follow.
        const Output printed = run({"--print-level", "--data-dir", data().string()});
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(printed.out.substr(0, 2), "0\n");
    }
}

TEST_F(UntrustedFiles, NegativeSavedCountsAreClampedWithOneWarning) {
    std::filesystem::create_directories(data());
    // Values belong to keys by position: type 11 is the level at -5, type 10 the best score, type
    // 0 the coins. The best score is one above the smallest 64-bit integer, testing the far end of
    // the range.
    testing_support::writeText(
        data() / "save.json",
        R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],)"
        R"("values":[-5,-9223372036854775807,-1]},"vibrationEnabled":false,"audioEnabled":true})");
    const Output printed = run({"--print-level", "--data-dir", data().string()});
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out.substr(0, 2), "0\n");
    EXPECT_NE(printed.err.find("[warning] saved data: negative counts set to 0 (level -5, best "
                               "score -9223372036854775807, coins -1)\n"),
              std::string::npos)
        << printed.err;
    // Three bad counts must share one warning, so the occurrences are counted; stepping one past
    // each match keeps the search moving.
    size_t warnings = 0;
    for (size_t at = printed.err.find("[warning]"); at != std::string::npos;
         at = printed.err.find("[warning]", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u);
}

// A killed save leaves its temporary file; the next start removes it and nothing else.
TEST_F(UntrustedFiles, TemporariesOfAKilledSaveAreRemovedAtStart) {
    std::filesystem::create_directories(data());
    const std::string stale = ".save.json.tmp-2147483646-0";  // no such process
    testing_support::writeText(data() / stale, "{\"inventory\"");
    // Resembles a temporary but does not begin with the save's name, so the cleanup must leave it.
    // Comparing the whole folder below also shows that nothing else was removed or left behind.
    testing_support::writeText(data() / "notes.tmp-1-1", "mine");
    EXPECT_EQ(play().status, 0);
    EXPECT_EQ(testing_support::fileNames(data()),
              (std::set<std::string>{"deflect.log", "notes.tmp-1-1", "save.json"}));
}

// Each kind of content file with a number no double holds: one line naming the file.
TEST_F(UntrustedFiles, ContentWithANumberTooLargeIsOneProblemOfItsFile) {
    const std::filesystem::path copy = dir / "content";
    std::filesystem::copy(gameContent, copy, std::filesystem::copy_options::recursive);
    for (const std::string file :
         {"config/core.json", "config/enemies/gunner.json", "templates/enemy_gunner.json",
          "sections/pockets.json", "materials/ground.json", "animation/knight_walk.json",
          "audio/hit.json"}) {
        for (const std::string number : {"1e999", "-1e999"}) {
            SCOPED_TRACE(file + " " + number);
            // The original is put back after each number, so each validation sees exactly one
            // damaged file.
            const std::string original = testing_support::fileText(copy / file);
            testing_support::writeText(copy / file, "{\"x\": " + number + "}");
            const Output checked = run({"--validate", "--content-dir", copy.string()});
            EXPECT_EQ(checked.status, 1);
            // The whole output is compared, so other files that refer to the damaged one must not
            // add problems of their own. The bracketed part is the JSON library's wording and
            // would change with it.
            EXPECT_EQ(checked.out, file +
                                       ": malformed JSON: [json.exception.out_of_range.406] "
                                       "number overflow parsing '" +
                                       number + "'\n");
            testing_support::writeText(copy / file, original);
        }
    }
    // The game itself starts, says what is wrong and goes on without the file.
    testing_support::writeText(copy / "materials/ground.json", R"({"x": 1e999})");
    const Output played = play({"--content-dir", copy.string()});
    EXPECT_NE(played.err.find("materials/ground.json: malformed JSON"), std::string::npos)
        << played.err;
}

TEST_F(UntrustedFiles, AContentPathOutOfTheFolderIsRefusedUnopened) {
    const std::filesystem::path copy = dir / "content";
    std::filesystem::copy(gameContent, copy, std::filesystem::copy_options::recursive);
    // A file beside the content folder that would load if it were reached.
    std::filesystem::copy(copy / "sections/pockets.json", dir / "outside.json");
    std::string core = testing_support::fileText(copy / "config/core.json");
    const std::string entry = "\"sections/pockets.json\"";
    // Seen from the content folder, the new entry leads to the valid copy beside it, so the
    // problem reported can only come from the path and not from the file's contents.
    core.replace(core.find(entry), entry.size(), "\"../outside.json\"");
    testing_support::writeText(copy / "config/core.json", core);
    const Output checked = run({"--validate", "--content-dir", copy.string()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("../outside.json: leaves the content folder"), std::string::npos)
        << checked.out;
}

TEST_F(UntrustedFiles, AnInputScriptWithANumberTooLargeIsRefused) {
    for (const std::string number : {"1e999", "-1e999"}) {
        testing_support::writeText(dir / "script.txt", "1 down 0 " + number + " 10\n");
        const Output played = play({"--input-script", (dir / "script.txt").string()});
        EXPECT_EQ(played.status, 1);
        // The message gives the script's name, the line number and the start of the offending
        // line, so the player can find it.
        EXPECT_NE(played.err.find("script.txt:1: not an input event: 1 down 0 " + number),
                  std::string::npos)
            << played.err;
    }
    // Unlike a FIFO in place of the save, which the game starts without, a script named on the
    // command line ends the run with status 1, again without waiting for a writer.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    const Output fifo = play({"--input-script", (dir / "fifo.txt").string()});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos) << fifo.err;
}

}  // namespace
