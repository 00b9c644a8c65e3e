/*
 * Checks the platform layer through its public calls: enums read by name from configuration, the
 * identity of the build, and screen orientation. The configuration test writes JSON into a
 * temporary folder and loads it through an Assets object rooted there, while the others call free
 * functions. Orientation state belongs to the process, not to a test, so the tests that change it
 * finish by setting known values.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/config_assets.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_language.h"
#include "temp_folder.h"

namespace engine {
namespace {

// The kind of record that names a platform and a language in configuration.
struct RatingEntry {
    RuntimePlatform platform = RuntimePlatform::Android;
    SystemLanguage language = SystemLanguage::Unknown;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int versionMajor = 0;
    void visitFields(FieldVisitor& v) {
        visit(v, "platform", platform);
        visit(v, "language", language);
        visit(v, "orientation", orientation);
        visit(v, "VersionMajor", versionMajor);
    }
};

using ConfigAssets = testing_platform::TempFolderTest;

TEST_F(ConfigAssets, AreLoadedByNameWithTheirNamedEnums) {
    std::filesystem::create_directories(dir / "config");
    put(dir / "config/Rating.json",
        R"({"platform": "LinuxPlayer", "language": "French", "orientation": "LandscapeLeft",
            "VersionMajor": 2})");
    Assets assets(dir);
    const auto entry = loadConfig<RatingEntry>("Rating", assets);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->platform, runtimePlatform());
    EXPECT_EQ(entry->language, SystemLanguage::French);
    EXPECT_EQ(entry->orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(entry->versionMajor, 2);
    // The returned pointers are compared, not the fields, so the second load has to hand back the
    // very same object.
    EXPECT_EQ(loadConfig<RatingEntry>("Rating", assets), entry) << "cached like any asset";

    // Capturing starts after the good loads, so the single error counted below comes from the
    // missing Version file.
    log::Capture capture;
    EXPECT_EQ(loadConfig<RatingEntry>("Version", assets), nullptr);
    ASSERT_EQ(capture.count(log::Level::Error), 1u);
    EXPECT_EQ(capture.texts(log::Level::Error)[0].rfind("config/Version.json: ", 0), 0u);
}

TEST(Device, ThisBuildRunsOnLinuxAsADevelopmentBuild) {
    EXPECT_EQ(platformName(runtimePlatform()), "LinuxPlayer");
    EXPECT_TRUE(isDevelopmentBuild()) << "tests are built with DEFLECT_DEVELOPMENT_BUILD on";
}

TEST(Screen, ADesktopWindowStaysPortraitWhateverIsAsked) {
    for (auto asked : {ScreenOrientation::LandscapeLeft, ScreenOrientation::AutoRotation,
                       ScreenOrientation::PortraitUpsideDown}) {
        setScreenOrientation(asked);
        // The request is remembered even though the actual orientation does not follow it; the two
        // are read separately.
        EXPECT_EQ(requestedScreenOrientation(), asked);
        EXPECT_EQ(screenOrientation(), ScreenOrientation::Portrait);
    }
    EXPECT_FALSE(deviceAutoRotationIsOn());
    // Later tests in this process would otherwise start from the last orientation asked for here.
    setScreenOrientation(ScreenOrientation::Portrait);
}

TEST(Screen, AutoRotationIsAllowedOrientationByOrientation) {
    const ScreenOrientation four[] = {
        ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
        ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight};
    for (bool on : {false, true}) {
        for (auto o : four) setAutorotatesTo(o, on);
        for (auto o : four) EXPECT_EQ(autorotatesTo(o), on);
    }
    // The last pass of the loop left all four on, so turning one off shows that LandscapeLeft
    // keeps a flag of its own.
    setAutorotatesTo(ScreenOrientation::LandscapeRight, false);
    EXPECT_FALSE(autorotatesTo(ScreenOrientation::LandscapeRight));
    EXPECT_TRUE(autorotatesTo(ScreenOrientation::LandscapeLeft));
    EXPECT_FALSE(autorotatesTo(ScreenOrientation::AutoRotation)) << "not an orientation";
    setAutorotatesTo(ScreenOrientation::LandscapeRight, true);
}

}  // namespace
}  // namespace engine
