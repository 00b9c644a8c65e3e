/*
 * Drives Input through scene frames and checks which touches and keys each frame shows. Events
 * come from direct calls, or from an InputScript added as a source; either way they are taken in
 * by the next scene.frame(), after which the tests read the result. A recorded run is written to a
 * text file and played back, and both runs must match frame by frame. Other tests cover the text
 * format and the errors for bad scripts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "engine/core/scene.h"
#include "engine/input/input_recorder.h"

namespace engine {
namespace {

using P = TouchPhase;

// Input does its work as a system of the scene, so calls made on it show only after frame().
class InputTest : public ::testing::Test {
protected:
    InputTest() { scene.addSystem(input); }
    // The first touch's phase after one frame, or nothing.
    std::optional<P> frame() {
        scene.frame(0.02f);
        if (input.touchCount() == 0) return std::nullopt;
        return input.touch(0).phase;
    }
    Scene scene;
    Input input{540, 960};
};

TEST_F(InputTest, AFingerGoesBeganMovedOrStationaryThenEnded) {
    input.pointerDown(0, Vec2(100, 200));
    EXPECT_EQ(frame(), P::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(100, 200));
    EXPECT_EQ(frame(), P::Stationary);
    input.pointerMove(0, Vec2(110, 190));
    EXPECT_EQ(frame(), P::Moved);
    // The delta is new minus old: (110, 190) - (100, 200) = (10, -10).
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(10, -10));
    input.pointerMove(0, Vec2(110, 190));  // a move event that does not move
    EXPECT_EQ(frame(), P::Stationary);
    input.pointerUp(0, Vec2(120, 190));
    EXPECT_EQ(frame(), P::Ended);
    // The ended touch stays listed for this one frame, so the game can still read where it was
    // released.
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(frame(), std::nullopt);
}

TEST_F(InputTest, APressAndReleaseInOneFrameStillShowBegan) {
    input.pointerDown(0, Vec2(5, 5));
    // The release is held back a frame. Shown at once, it would hide the press from a game that
    // looks once per frame.
    input.pointerUp(0, Vec2(5, 5));
    EXPECT_EQ(frame(), P::Began);
    EXPECT_EQ(frame(), P::Ended);
    EXPECT_EQ(frame(), std::nullopt);
    input.pointerDown(0, Vec2(5, 5));
    input.pointerCancel(0);
    EXPECT_EQ(frame(), P::Began);
    EXPECT_EQ(frame(), P::Canceled);
}

TEST_F(InputTest, TouchesKeepTheOrderTheirFingersWentDown) {
    input.pointerDown(3, Vec2(1, 1));
    frame();
    input.pointerDown(1, Vec2(2, 2));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 3);
    EXPECT_EQ(input.touch(1).phase, P::Began);
    input.pointerUp(3, Vec2(1, 1));
    // The first frame shows finger 3 as ended, the second drops it and moves finger 1 up to index
    // 0.
    frame();
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
}

TEST_F(InputTest, KeysArePressedForOneFrameAndTheScreenSizeFollows) {
    input.keyPress(Key::Back);
    input.screenResized(1080, 1920);
    frame();
    EXPECT_TRUE(input.backReleased());
    // A press of one key must not be reported as the other.
    EXPECT_FALSE(input.restartPressed());
    EXPECT_EQ(input.screenHeight(), 1920);
    frame();
    EXPECT_FALSE(input.backReleased());
}

TEST(InputEventText, RoundTripsEveryKindOfEvent) {
    // Values such as 0.1 and 959.99 have no exact binary form, so the text has to carry enough
    // digits to read back the very same float.
    const InputEvent events[] = {
        {InputEventType::Down, 0, Vec2(270.125f, 480.5f)},
        {InputEventType::Move, 2, Vec2(0.1f, 959.99f)},
        {InputEventType::Up, 0, Vec2(1, 2)},
        {InputEventType::Cancel, 1},
        {InputEventType::KeyPress, 0, Vec2(0.0f), Key::Restart},
        {InputEventType::KeyPress, 0, Vec2(0.0f), Key::FocusLost},
        {InputEventType::KeyPress, 0, Vec2(0.0f), Key::FocusGained},
        {InputEventType::ScreenSize, 0, Vec2(540, 960)},
    };
    for (const InputEvent& e : events) {
        ScriptedEvent parsed;
        ASSERT_TRUE(parseInputEvent(formatInputEvent(42, e), parsed)) << formatInputEvent(42, e);
        EXPECT_EQ(parsed.frame, 42);
        EXPECT_EQ(parsed.event, e) << formatInputEvent(42, e);
    }
    // Each line breaks one rule: empty, a frame alone, an unknown event, a missing coordinate, an
    // unknown key, a field too many, a negative frame, a screen without width.
    for (const char* bad : {"", "12", "12 jump 0 1 2", "12 down 0 1", "12 key menu",
                            "12 down 0 1 2 3", "-1 up 0 1 2", "12 screen 0 960"}) {
        ScriptedEvent parsed;
        EXPECT_FALSE(parseInputEvent(bad, parsed)) << bad;
    }
}

TEST(InputRecording, ReplayedHeadlessGivesTheSamePhasesInTheSameFrames) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "deflect_input/run.txt";
    using Trace = std::vector<std::tuple<int, int, P, Vec2>>;  // frame, finger, phase, position
    // Notes the touches of the current frame. The back key has no finger, so it goes in as finger
    // -1 with a fixed phase and position.
    const auto trace = [](Scene& scene, Input& input, Trace& out) {
        for (int i = 0; i < input.touchCount(); ++i)
            out.emplace_back(scene.time().frameCount, input.touch(i).fingerId, input.touch(i).phase,
                             input.touch(i).position);
        if (input.backReleased()) out.emplace_back(scene.time().frameCount, -1, P::Began, Vec2(0));
    };

    Trace live;
    {
        Scene scene;
        Input input;
        // The inner block ends the recorder's life before the script opens the same file.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(file, error)) << error;
        input.setRecorder(&recorder);
        scene.addSystem(input);
        for (int f = 0; f < 40; ++f) {
            if (f == 3) input.pointerDown(0, Vec2(100, 100));
            // Frames 6 and 9 are left out by f % 3, so the trace holds resting touches as well as
            // moving ones.
            if (f > 3 && f < 12 && f % 3) input.pointerMove(0, Vec2(100.0f + f * 1.5f, 100));
            if (f == 12) input.pointerDown(1, Vec2(300, 300));
            if (f == 15) input.pointerUp(0, Vec2(118, 100));
            if (f == 20) input.pointerCancel(1);
            if (f == 25) {
                input.pointerDown(0, Vec2(7, 7));
                input.pointerUp(0, Vec2(7, 7));
                input.keyPress(Key::Back);
            }
            scene.frame(1.0f / 60.0f);
            trace(scene, input, live);
        }
    }
    // Keeps the comparison below from passing on two empty traces.
    ASSERT_GT(live.size(), 20u);

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(file, error)) << error;
    Trace replayed;
    Scene scene;
    Input input;
    input.addSource(script);
    scene.addSystem(input);
    // The same 40 frames again, but now the script is the only source of events.
    for (int f = 0; f < 40; ++f) {
        scene.frame(1.0f / 60.0f);
        trace(scene, input, replayed);
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(replayed, live);
    std::filesystem::remove_all(file.parent_path());
}

TEST(InputScript, ReportsTheLineOfAMalformedEvent) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "deflect_bad_input.txt";
    std::ofstream(file) << "# deflect input 1\n3 down 0 1 2\n4 wiggle\n";
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load(file, error));
    EXPECT_EQ(error, file.string() + ":3: not an input event: 4 wiggle");
    EXPECT_FALSE(script.load(file.string() + ".missing", error));
    std::filesystem::remove(file);
}

// A scene's first frame is 1: what a script puts at frame 0 happens in it, before the events
// of frame 1, instead of being lost.
TEST(InputScript, EventsOfFrameZeroArePlayedInTheFirstFrame) {
    InputScript script;
    // The move of frame 1 is listed before the press of frame 0, so the order given is not the
    // order played. Press and move both fall in the first frame, which shows Began already at (20,
    // 30).
    script.setEvents({{1, {InputEventType::Move, 0, Vec2(20, 30)}},
                      {0, {InputEventType::Down, 0, Vec2(10, 10)}},
                      {0, {InputEventType::KeyPress, 0, Vec2(0.0f), Key::Back}},
                      {2, {InputEventType::Up, 0, Vec2(20, 30)}}});
    Scene scene;
    Input input;
    input.addSource(script);
    scene.addSystem(input);
    scene.frame(1.0f / 60.0f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, P::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(20, 30));
    EXPECT_TRUE(input.backReleased());
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(input.touch(0).phase, P::Ended);
    EXPECT_TRUE(script.finished());

    // A script added later than frame 1 still drops the frames already gone, frame 0 included.
    script.setEvents(
        {{0, {InputEventType::Down, 0, Vec2(1, 1)}}, {4, {InputEventType::Down, 1, Vec2(2, 2)}}});
    scene.frame(1.0f / 60.0f);  // frame 3
    EXPECT_EQ(input.touchCount(), 0);
    scene.frame(1.0f / 60.0f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
}

TEST(InputScript, RefusesWhatIsNotAScriptInOneShortLine) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "deflect_scripts";
    std::filesystem::create_directories(dir / "folder");
    const std::string endless(50000, 'x');
    // The expected error quotes the first 120 characters and gives the full length, so a huge line
    // cannot flood the log.
    std::string cut = endless.substr(0, 120);
    cut += "... (50000 characters)";
    struct Case {
        std::string name;
        std::string text;  // written to the file unless empty
        std::string expected;
    };
    // In wide.txt the line has 119 + 2 * 2 + 300 = 423 bytes, as each accented letter takes two in
    // UTF-8. A cut at 120 would split the first one, so the quote stops at 119. In binary.txt the
    // escape and bell bytes each come out as a question mark.
    const Case cases[] = {
        {"folder", "", (dir / "folder").string() + ": is a folder, not an input script"},
        {"missing.txt", "", (dir / "missing.txt").string() + ": cannot read input script"},
        {"long.txt", "1 down 0 1 2\n" + endless + "\n",
         (dir / "long.txt").string() + ":2: not an input event: " + cut},
        // Cut before a character that continues past the cut, and with no control characters.
        // (Appended, not added: GCC 12 sees a false array bound in the + chain here.)
        {"wide.txt", std::string(119, 'x').append("\u00e9\u00e9").append(300, 'x'),
         (dir / "wide.txt").string() + ":1: not an input event: " + std::string(119, 'x') +
             "... (423 characters)"},
        {"binary.txt", "3 down\x1b[2J\x07 0 1 2",
         (dir / "binary.txt").string() + ":1: not an input event: 3 down?[2J? 0 1 2"},
    };
    for (const Case& c : cases) {
        // Cases without text write nothing, so the folder stays a folder and the missing file
        // stays missing.
        if (!c.text.empty()) std::ofstream(dir / c.name) << c.text;
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.load(dir / c.name, error)) << c.name;
        EXPECT_EQ(error, c.expected);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
