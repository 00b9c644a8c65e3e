/*
 * Runs the Preferences store against real files: typed values kept as JSON, damaged files moved
 * aside, and writes that fail. Many checks change one store and then open a second one on the same
 * path, which proves that a setter writes at once and does not wait for the destructor. The last
 * two tests reach the store through preferences(scene), which uses the one installed in the scene
 * or else one kept in the data folder.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/write_failure.h"
#include "temp_folder.h"

namespace engine {
namespace {

using Prefs = testing_platform::TempFolderTest;
using Names = std::set<std::string>;
using log::Level;

TEST_F(Prefs, ValuesOutliveTheStoreWithTheirTypes) {
    const auto file = dir / "prefs.json";
    {
        // The inner scope destroys this store first, so the values checked afterwards can come
        // only from the file.
        Preferences prefs(file);
        EXPECT_EQ(prefs.size(), 0u);
        EXPECT_TRUE(prefs.setInt("QuillBrioAdapter_Current_Cohort", 3));
        // Spells the lowest int: 2147483648 does not fit an int, so it cannot be written as one
        // negated int literal.
        EXPECT_TRUE(prefs.setInt("negative", -2147483647 - 1));
        EXPECT_TRUE(prefs.setFloat("volume", 0.1f));
        EXPECT_TRUE(prefs.setFloat("whole", 3.0f));
        EXPECT_TRUE(prefs.setString("name", "Élodie \"the\" knight\n"));
        EXPECT_TRUE(prefs.setString("empty", ""));
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("QuillBrioAdapter_Current_Cohort"), 3);
    EXPECT_EQ(prefs.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(prefs.getFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.getFloat("whole"), 3.0f);
    EXPECT_EQ(prefs.getString("name"), "Élodie \"the\" knight\n");
    EXPECT_TRUE(prefs.hasKey("empty"));
    // A whole float stays a float, and a value of another type reads as the fallback.
    EXPECT_EQ(prefs.getInt("whole", -1), -1);
    // Not even an int is widened: the stored 3 read as a float gives the fallback -1.
    EXPECT_EQ(prefs.getFloat("QuillBrioAdapter_Current_Cohort", -1), -1);
    EXPECT_EQ(prefs.getString("volume", "none"), "none");
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    EXPECT_FALSE(prefs.hasKey("missing"));

    std::string error;
    const auto json = readJsonFile(file, error);
    ASSERT_TRUE(json) << error;
    // 0.1f widened to a double is about 0.10000000149, so dumping the plain double would give a
    // longer text than 0.1.
    EXPECT_EQ((*json)["volume"].dump(), "0.1") << "the shortest text that reads back the same";
    // The ".0" carries the type: a bare 3 would load as an int, and getFloat would then return its
    // fallback.
    EXPECT_EQ((*json)["whole"].dump(), "3.0");
}

// Byte-for-byte what the store wrote before it went through the field declarations: it loads
// with its values and types, and a change written and undone gives the same bytes again.
TEST_F(Prefs, AFileAsWrittenBeforeLoadsAndIsWrittenBackToTheSameBytes) {
    // The comparison at the end covers key order (capitals before small letters), the two-space
    // indent, raw UTF-8 bytes, number formats and the final newline. A change to any of these in
    // the writer fails this test.
    const std::string text =
        "{\n"
        "  \"QuillBrioAdapter_Current_Cohort\": 3,\n"
        "  \"empty\": \"\",\n"
        "  \"language\": \"fr\",\n"
        "  \"name\": \"\xc3\x89lodie \\\"the\\\" knight\\n\",\n"
        "  \"negative\": -2147483648,\n"
        "  \"tiny\": 1e-07,\n"
        "  \"volume\": 0.1,\n"
        "  \"whole\": 3.0\n"
        "}\n";
    const auto file = dir / "prefs.json";
    put(file, text);
    log::Capture capture;
    Preferences prefs(file);
    EXPECT_EQ(capture.count(Level::Error), 0u);
    EXPECT_EQ(prefs.size(), 8u);
    EXPECT_EQ(prefs.getInt("QuillBrioAdapter_Current_Cohort"), 3);
    // The fallback differs from the stored value, so an empty string that is present can be told
    // from a missing key.
    EXPECT_EQ(prefs.getString("empty", "none"), "");
    EXPECT_EQ(prefs.getString("language"), "fr");
    EXPECT_EQ(prefs.getString("name"), "\xc3\x89lodie \"the\" knight\n");
    EXPECT_EQ(prefs.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(prefs.getFloat("tiny"), 1e-7f);
    EXPECT_EQ(prefs.getFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.getFloat("whole", -1), 3.0f);
    EXPECT_EQ(prefs.getInt("whole", -1), -1) << "a whole float stays a float";

    // Going to 4 and back makes the value really change, so the file is rewritten even if a store
    // were to skip setting an equal value.
    ASSERT_TRUE(prefs.setInt("QuillBrioAdapter_Current_Cohort", 4));
    ASSERT_TRUE(prefs.setInt("QuillBrioAdapter_Current_Cohort", 3));
    EXPECT_EQ(contents(file), text);
}

TEST_F(Prefs, DeletingOneKeyOrAll) {
    const auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.setInt("a", 1);
    prefs.setString("b", "two");
    EXPECT_TRUE(prefs.deleteKey("a"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(prefs.deleteKey("never there"));
    EXPECT_FALSE(prefs.hasKey("a"));
    // A temporary store reads the file afresh, so this checks the disk and not the memory of
    // `prefs`.
    EXPECT_EQ(Preferences(file).getString("b"), "two");
    EXPECT_FALSE(Preferences(file).hasKey("a"));
    EXPECT_TRUE(prefs.deleteAll());
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_EQ(Preferences(file).size(), 0u);
}

// Anything but an object of ints, floats and strings is set aside, never read in part.
TEST_F(Prefs, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    const auto file = dir / "prefs.json";
    // `reason` is only the start of the text in parentheses, so a parser's further details may
    // follow it.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"{\"a\": 1", "malformed JSON"},
        {"", "malformed JSON"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "malformed JSON"},
        {"[1, 2]", "expected an object, found a list"},
        {"{\"a\": 1, \"b\": true}", "b: expected an int, a float or a string, found a bool"},
        {"{\"list\": [1]}", "list: expected an int, a float or a string, found a list"},
        {"{\"n\": null}", "n: expected an int, a float or a string, found null"},
        {"{\"big\": 2147483648}", "big: expected a whole number from -2147483648 to 2147483647"},
        {"{\"small\": -2147483649}",
         "small: expected a whole number from -2147483648 to 2147483647"},
        {"{\"huge\": 1e300}", "huge: expected a number a float can hold"},
        {"{\"x\": 1e999}", "malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {"{\"x\": -1e999}", "malformed JSON: [json.exception.out_of_range.406] number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(file, c.text);
        // Has to exist before the store, which reads the file and logs in its constructor.
        log::Capture capture;
        Preferences prefs(file);
        EXPECT_EQ(prefs.size(), 0u);
        const auto errors = capture.texts(Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string start = "preferences " + file.string() + " unreadable (" + c.reason;
        // rfind with position 0 can match only at the start, so this is a "starts with" check.
        EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("moved aside to " + file.string() + ".corrupt1, starting empty"),
                  std::string::npos)
            << errors[0];
        // The bytes survive the move unchanged, including the two zero bytes of the third case,
        // which is why that string is built with an explicit length of 10.
        EXPECT_EQ(contents(dir / "prefs.json.corrupt1"), c.text);
        EXPECT_EQ(names(dir), Names{"prefs.json.corrupt1"});
        // The next write makes a good file and leaves the set-aside one alone.
        EXPECT_TRUE(prefs.setInt("fresh", 1));
        EXPECT_EQ(Preferences(file).getInt("fresh"), 1);
        // Frees the first number for the next case; otherwise its file would be moved to .corrupt2
        // and the checks above would fail.
        std::filesystem::remove(dir / "prefs.json.corrupt1");
    }
}

TEST_F(Prefs, AFifoInPlaceOfTheFileIsSetAsideWithoutWaitingOnIt) {
    const auto file = dir / "prefs.json";
    // Opening a FIFO for reading normally blocks until a writer comes, so a store that opened it
    // without checking the file type would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    log::Capture capture;
    Preferences prefs(file);
    EXPECT_EQ(prefs.size(), 0u);
    ASSERT_EQ(capture.count(Level::Error), 1u);
    EXPECT_NE(capture.texts(Level::Error)[0].find("not a regular file"), std::string::npos);
    EXPECT_EQ(names(dir), Names{"prefs.json.corrupt1"});
}

TEST_F(Prefs, AnEarlierSetAsideFileIsNeverOverwritten) {
    const auto file = dir / "prefs.json";
    // The first free number is taken: with 1 and 2 in use, the third file becomes .corrupt3.
    put(dir / "prefs.json.corrupt1", "first");
    put(dir / "prefs.json.corrupt2", "second");
    put(file, "third");
    log::Capture capture;
    Preferences prefs(file);
    EXPECT_TRUE(capture.texts(Level::Error).at(0).find("prefs.json.corrupt3") != std::string::npos);
    EXPECT_EQ(contents(dir / "prefs.json.corrupt1"), "first");
    EXPECT_EQ(contents(dir / "prefs.json.corrupt2"), "second");
    EXPECT_EQ(contents(dir / "prefs.json.corrupt3"), "third");

    // The path is free again after the move above, so a folder can take its place; the next free
    // number is then 4.
    std::filesystem::create_directories(file);  // not even a file
    Preferences again(file);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json.corrupt4"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Prefs, AChangeThatCannotBeWrittenSaysSoAndIsWrittenWithTheNext) {
    const auto file = dir / "prefs.json";
    Preferences prefs(file);
    // Puts a good value on disk first, so the failed writes have something to leave intact.
    ASSERT_TRUE(prefs.setInt("level", 1));
    log::Capture capture;
    {
        // Write steps fail with "no space left" until this object goes out of scope.
        SimulatedWriteFailure full(WriteStep::Write, ENOSPC);
        EXPECT_FALSE(prefs.setInt("level", 2));
        EXPECT_FALSE(prefs.setString("name", "x"));
        EXPECT_FALSE(prefs.deleteAll());
    }
    ASSERT_EQ(capture.count(Level::Error), 1u) << "one line for a row of failures";
    EXPECT_EQ(capture.texts(Level::Error)[0],
              "preferences not saved: cannot write " + file.string() + ": No space left on device");
    // deleteAll returned false, yet it emptied the store: the result tells about the file, not
    // about memory.
    EXPECT_EQ(prefs.size(), 0u) << "memory keeps the changes";
    EXPECT_EQ(Preferences(file).getInt("level"), 1) << "the file keeps its last good state";

    // A successful write saves the whole store, so the failed deleteAll takes effect too and the
    // file ends up with level 3 alone.
    EXPECT_TRUE(prefs.setInt("level", 3));
    EXPECT_EQ(Preferences(file).getInt("level"), 3);
    EXPECT_FALSE(Preferences(file).hasKey("name"));
}

TEST_F(Prefs, ValuesJsonCannotHoldAreRefused) {
    const auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.setFloat("f", 1.5f);
    log::Capture capture;
    // JSON has no form for NaN or infinity, and its text must be valid UTF-8. The key "\xc3" is a
    // lead byte without its second byte, so keys are checked as well as values.
    EXPECT_FALSE(prefs.setFloat("f", NAN));
    EXPECT_FALSE(prefs.setFloat("f", INFINITY));
    EXPECT_FALSE(prefs.setString("s", "\xff\xfe"));
    EXPECT_FALSE(prefs.setInt("\xc3", 1));
    EXPECT_EQ(capture.count(Level::Warning), 4u);
    EXPECT_EQ(prefs.getFloat("f"), 1.5f);
    EXPECT_FALSE(prefs.hasKey("s"));
    // Only "f" reached the file; none of the refused calls left a trace.
    EXPECT_EQ(Preferences(file).size(), 1u);
}

TEST_F(Prefs, ASceneWithoutAStoreHasTheAppsOwnInTheDataFolder) {
    setDataFolder(dir / "data");
    Scene scene;
    EXPECT_TRUE(preferences(scene).setString("k", "v"));
    EXPECT_EQ(&preferences(scene), &preferences(scene)) << "loaded once";
    EXPECT_EQ(preferences(scene).file(), dir / "data/prefs.json");
    EXPECT_EQ(Preferences(dir / "data/prefs.json").getString("k"), "v");
    Scene other;
    EXPECT_NE(&preferences(other), &preferences(scene)) << "each scene owns its own";
    // The second scene loads the same file, so it sees what the first one had already written.
    EXPECT_EQ(preferences(other).getString("k"), "v");
    // The folder is looked at again after loading: the scene moves on to a store for the new path,
    // which starts empty.
    setDataFolder(dir / "other");
    EXPECT_FALSE(preferences(scene).hasKey("k"));
    EXPECT_EQ(preferences(scene).file(), dir / "other/prefs.json");
}

TEST_F(Prefs, ASceneReachesTheStoreInstalledInIt) {
    // Declared before the scene, so it is destroyed after it; the scene is given only a pointer.
    Preferences installed(dir / "installed.json");
    Scene scene;
    scene.setService<Preferences>(&installed);
    EXPECT_EQ(&preferences(scene), &installed);
    EXPECT_TRUE(preferences(scene).setInt("n", 4));
    EXPECT_EQ(Preferences(dir / "installed.json").getInt("n"), 4);
}

}  // namespace
}  // namespace engine
