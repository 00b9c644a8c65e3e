/*
 * Checks the command line in two layers: parseOptions turns the arguments into options or an error
 * text, and runApp shows the exit code that follows. An empty error means the arguments were
 * accepted, so the good cases assert that before they read a field, and the bad ones need only a
 * text that is not empty. Defaults are checked on results whose arguments left the option out,
 * which is why some early results are read again further down. The data folder's default depends
 * on the environment, so its test sets the variables itself and the order of those changes
 * matters.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/platform/data_folder.h"
#include "tests/app/run_app.h"
#include "tests/support/scoped_environment.h"

namespace {

using deflect::app::parseOptions;

TEST(Options, GoodCommandLines) {
    // The arguments start at the first option: the program's name is not among them, unlike in the
    // argv that runApp builds.
    auto r = parseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--level", "3",
                           "--seed", "42", "--print-level", "--until-result"});
    // A fatal assertion, because the fields below mean nothing if the line was refused.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_TRUE(r.options.printLevel);
    EXPECT_TRUE(r.options.untilResult);

    // Zero is a valid frame count and must come through as 0; the refused lines below include -1,
    // so the limit lies between them.
    auto offscreen = parseOptions({"--offscreen", "--screenshot", "shot.png", "--frames", "0"});
    ASSERT_EQ(offscreen.error, "");
    EXPECT_EQ(offscreen.options.screenshot, "shot.png");
    EXPECT_EQ(offscreen.options.frames, 0);
    EXPECT_FALSE(offscreen.options.untilResult);
    EXPECT_FALSE(offscreen.options.dataDir.empty());  // defaults to the user's data folder

    // The sound file is accepted here together with --headless; the same option alone is among the
    // refused lines.
    auto sound = parseOptions({"--headless", "--audio-out", "run.wav"});
    ASSERT_EQ(sound.error, "");
    EXPECT_EQ(sound.options.audioOut, "run.wav");
    EXPECT_NE(deflect::app::usage().find("--audio-out FILE"), std::string::npos);

    // A single section needs --screenshot to say where its picture goes, while the other preview
    // options carry their own output path as their value.
    auto preview = parseOptions({"--preview-section", "pockets", "--screenshot", "p.png"});
    ASSERT_EQ(preview.error, "");
    EXPECT_EQ(preview.options.previewSection, "pockets");
    EXPECT_TRUE(preview.options.previews());
    auto previews = parseOptions({"--offscreen", "--preview-all", "docs/sections"});
    ASSERT_EQ(previews.error, "");
    EXPECT_EQ(previews.options.previewAll, "docs/sections");
    // Reads the earlier offscreen result again: a screenshot on its own does not count as a
    // preview.
    EXPECT_FALSE(offscreen.options.previews());
    auto themes = parseOptions({"--preview-ambiance", "docs/ambiance"});
    ASSERT_EQ(themes.error, "");
    EXPECT_EQ(themes.options.previewAmbiance, "docs/ambiance");
    EXPECT_TRUE(themes.options.previews());
    auto screens = parseOptions({"--preview-screens", "docs/screens", "--language", "pt_BR"});
    ASSERT_EQ(screens.error, "");
    EXPECT_EQ(screens.options.previewScreens, "docs/screens");
    EXPECT_EQ(screens.options.language, "pt_BR");
    EXPECT_TRUE(screens.options.previews());

    auto content = parseOptions({"--content-dir", "/opt/deflect/content"});
    ASSERT_EQ(content.error, "");
    EXPECT_EQ(content.options.contentDir, "/opt/deflect/content");
    EXPECT_NE(deflect::app::usage().find("--content-dir DIR"), std::string::npos);

    // The four numbers fill SafeAreaInsets in the order they are written, and fractions are
    // allowed, so 88.5 lands in the second field.
    auto notch = parseOptions({"--safe-area", "0,88.5,0,34"});
    ASSERT_EQ(notch.error, "");
    EXPECT_EQ(notch.options.safeArea, (engine::SafeAreaInsets{0, 88.5f, 0, 34}));
    // Without the option the insets are unset, which is told apart from four zeros given on
    // purpose.
    EXPECT_FALSE(content.options.safeArea);

    auto tablet = parseOptions({"--size", "1536x2048"});
    ASSERT_EQ(tablet.error, "");
    EXPECT_EQ(tablet.options.width, 1536);
    EXPECT_EQ(tablet.options.height, 2048);
    // The content line gave no --size, so it shows the default of 540 x 960.
    EXPECT_EQ(content.options.width, 540);
    EXPECT_EQ(content.options.height, 960);
    // The text is kept as it was typed, yet it is checked while parsing: fill=2, an unknown key
    // and a length in words are all refused below.
    auto ads = parseOptions({"--ads", "fill=0.5,latency=2,fail=0.1,length=5"});
    ASSERT_EQ(ads.error, "");
    EXPECT_EQ(ads.options.ads, "fill=0.5,latency=2,fail=0.1,length=5");
}

TEST(Options, BadCommandLinesAreRefused) {
    // Each row is a whole command line. The rows cover unknown options, missing or empty values,
    // numbers with stray text such as 12x, values out of range such as a width of 10, and options
    // that exclude or require one another. A new option with a value belongs here with its
    // missing-value row at least.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--level", "-2"},
        {"--seed", "abc"},
        {"--data-dir"},
        {"--screenshot", ""},
        {"--headless", "--offscreen"},
        {"--content-dir"},
        {"--content-dir", ""},
        {"--audio-out"},
        {"--headless", "--audio-out", ""},
        {"--audio-out", "run.wav"},  // a window's sound card keeps its own time
        {"--preview-section"},
        {"--preview-section", "pockets"},  // needs --screenshot
        {"--preview-all"},
        {"--preview-all", "out", "--screenshot", "shot.png"},
        {"--preview-all", "out", "--preview-section", "pockets", "--screenshot", "shot.png"},
        {"--headless", "--preview-all", "out"},  // no GPU to render with
        {"--preview-ui"},
        {"--preview-ui", "g.png", "--preview-all", "out"},
        {"--preview-ui", "g.png", "--screenshot", "shot.png"},
        {"--preview-ambiance"},
        {"--preview-ambiance", "out", "--screenshot", "shot.png"},
        {"--preview-ambiance", "out", "--preview-all", "sections"},
        {"--headless", "--preview-ambiance", "out"},
        {"--preview-screens"},
        {"--preview-screens", "out", "--screenshot", "shot.png"},
        {"--preview-screens", "out", "--preview-ambiance", "themes"},
        {"--headless", "--preview-screens", "out"},
        {"--language"},
        {"--safe-area"},
        {"--safe-area", "0,10,0"},
        {"--safe-area", "0,10,0,20,5"},
        {"--safe-area", "0,-10,0,20"},
        {"--safe-area", "a,b,c,d"},
        {"--size"},
        {"--size", "1080"},
        {"--size", "1080x"},
        {"--size", "x1920"},
        {"--size", "1080*1920"},
        {"--size", "10x1920"},
        {"--size", "1080x99999"},
        {"--ads"},
        {"--ads", "fill=2"},
        {"--ads", "speed=1"},
        {"--ads", "length=five"},
    };
    // The check is not fatal, so one accepted row does not hide the others. No row may be empty,
    // since args[0] labels the failure.
    for (const auto& args : bad) {
        EXPECT_NE(parseOptions(args).error, "") << args[0];
    }
}

TEST(Options, TheDefaultDataDirIsThePlatformsAndTellsAFallback) {
    testing_support::ScopedEnvironment env;
    // With XDG_DATA_HOME set, the program's own folder name is added to it, and this counts as a
    // normal place, not a fallback.
    env.set("XDG_DATA_HOME", "/tmp/xdg");
    auto xdg = parseOptions({});
    EXPECT_EQ(xdg.options.dataDir, "/tmp/xdg/deflect");
    EXPECT_FALSE(xdg.options.dataDirFallback);
    // Both variables must go before the fallback shows. The expected path is asked of
    // defaultDataFolder in the same environment, so the two calls see the same variables.
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    auto none = parseOptions({});
    EXPECT_EQ(none.options.dataDir, engine::defaultDataFolder().path.string());
    EXPECT_TRUE(none.options.dataDirFallback);
    // HOME and XDG_DATA_HOME are still unset here: a folder named on the command line is no
    // fallback even when the default would be one.
    EXPECT_FALSE(parseOptions({"--data-dir", "/tmp/d"}).options.dataDirFallback);
}

using testing_app::runApp;

// Exit code 2 is kept for a command line that cannot be understood; the preview tests expect 1
// when the options are good but the work fails.
TEST(Run, BadOptionExitsTwoAndHelpExitsZero) {
    EXPECT_EQ(runApp({"--frames", "nope"}), 2);
    EXPECT_EQ(runApp({"--unknown"}), 2);
    EXPECT_EQ(runApp({"--help"}), 0);
}

}  // namespace
