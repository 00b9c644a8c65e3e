#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/open_url.h"
#include "toolkit/device/rating_manager.h"

namespace {

using engine::RuntimePlatform;
using toolkit::RatingManager;

struct Rating : ::testing::Test {
    Rating() {
        engine::setUrlLauncher([this](const std::vector<std::string>& argv, std::string&) {
            // The address is the last argument of the launch command, so the tests need not know
            // the arguments before it.
            opened.push_back(argv.back());
            return launches;
        });
    }
    // The launcher is global and holds a pointer to this fixture, so it must be removed before the
    // fixture is gone.
    ~Rating() override { engine::setUrlLauncher(nullptr); }

    RatingManager& manager(std::vector<toolkit::RatingPlatformConf> entries) {
        auto conf = std::make_shared<toolkit::RatingConf>();
        conf->platformsConf = std::move(entries);
        RatingManager& m = scene.createObject("Rating").addComponent<RatingManager>();
        // Set after the component was added, so the entries are read when a rating is opened and
        // not on waking. Each call adds one more manager to the same scene.
        m.conf = {conf, "config/Rating.json"};
        return m;
    }

    engine::Scene scene;
    std::vector<std::string> opened;
    bool launches = true;
};

const RuntimePlatform kHere = engine::runtimePlatform();
// Differs from the running platform in either case, so the tests hold wherever they are built.
const RuntimePlatform kElsewhere =
    kHere == RuntimePlatform::Android ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;

TEST_F(Rating, OpensTheFirstAddressOfTheRunningPlatform) {
    RatingManager& m = manager({{kElsewhere, "https://elsewhere.example/deflect"},
                                {kHere, "https://store.example/deflect"},
                                {kHere, "https://second.example/deflect"}});
    EXPECT_TRUE(m.OpenRating());
    // The first entry is passed over for its platform, and the third is ignored because a match
    // was already found.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/deflect"});
}

// A failure is never reported as the page opened: no address here, a refused address, an opener
// that does not start.
TEST_F(Rating, AnyFailureIsFalse) {
    engine::log::Capture log;
    EXPECT_FALSE(manager({{kElsewhere, "https://elsewhere.example"}}).OpenRating());
    EXPECT_TRUE(log.contains(engine::log::Level::Error,
                             "OpenRating called but no conf defined for current platform."));
    EXPECT_FALSE(manager({{kHere, "file:///etc/passwd"}}).OpenRating());
    EXPECT_FALSE(manager({{kHere, "https://store.example/a\nb"}}).OpenRating());
    // Both refused addresses were turned away before reaching the launcher.
    EXPECT_TRUE(opened.empty());
    // From here the launcher is reached but reports failure, and OpenRating passes that on.
    launches = false;
    EXPECT_FALSE(manager({{kHere, "https://store.example/deflect"}}).OpenRating());
}

TEST_F(Rating, TryingWithoutAManagerIsAnError) {
    engine::log::Capture log;
    RatingManager::TryOpenRating(scene);
    EXPECT_TRUE(
        log.contains(engine::log::Level::Error,
                     "TryOpenRating but there is not RatingManager instance in the scene."));
    manager({{kHere, "https://store.example/deflect"}});
    RatingManager::TryOpenRating(scene);
    // The same call now finds the manager. A count of one also confirms that the first attempt
    // opened nothing.
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
