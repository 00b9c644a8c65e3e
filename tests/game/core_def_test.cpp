// Level bands by index, and how gameplay components find the configuration.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/config/core_behaviour.h"
#include "game/config/core_def.h"
#include "tests/game/game_world.h"

namespace {

// Builds a configuration with one band per count, in order. An empty list gives one without bands.
game::CoreDef bands(std::initializer_list<int> counts) {
    game::CoreDef def;
    for (int count : counts) {
        game::LevelDef band;
        band.levelCount = count;
        def.levels.push_back(band);
    }
    return def;
}

// `expected` is the band's position in `levels`, not a level number.
struct BandCase {
    std::vector<int> counts;
    std::int64_t index;
    size_t expected;
};

TEST(CoreDefGetLevel, BandsCoverTheIndicesInOrder) {
    // With counts {5, 10} the first band serves indices 0 to 4 and the second 5 to 14. Index 15
    // and beyond stay with the last band, and negative ones go to the first.
    const BandCase cases[] = {
        {{5, 10}, 0, 0},
        {{5, 10}, 4, 0},
        {{5, 10}, 5, 1},
        {{5, 10}, 14, 1},
        {{5, 10}, 15, 1},
        {{5, 10}, 1000, 1},
        {{5, 10}, -1, 0},
        {{5, 10}, INT64_MIN, 0},
        // A band of 0 levels serves no index...
        {{3, 0, 2}, 2, 0},
        {{3, 0, 2}, 3, 2},
        {{3, 0, 2}, 4, 2},
        // ...unless it is the last, for the indices past the total.
        {{3, 0}, 2, 0},
        {{3, 0}, 3, 1},
        {{3, 0}, 99, 1},
        // The running total is 32 bits wide; indices beyond it still find the last band.
        {{5, 10}, std::int64_t(1) << 40, 1},
    };
    for (const BandCase& c : cases) {
        game::CoreDef def;
        for (int count : c.counts) def.levels.push_back(game::LevelDef{count});
        const game::LevelDef* band = def.GetLevel(c.index);
        ASSERT_NE(band, nullptr);
        // `GetLevel` returns a pointer into `levels`, so subtracting the start of the array gives
        // the band's position. This needs the non-null check above and an unchanged vector.
        EXPECT_EQ(band - def.levels.data(), std::ptrdiff_t(c.expected)) << "index " << c.index;
    }
}

TEST(CoreDefDefaults, TimingsAndSectionFolder) {
    const game::CoreDef def;
    EXPECT_FLOAT_EQ(def.sectionEndingDuration, 0.5f);
    EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.0f);
    EXPECT_FLOAT_EQ(def.maxReviveDuration, 5.0f);
    EXPECT_EQ(game::CoreDef::SectionDir, "Assets/Prefabs/Sections");
    EXPECT_EQ(toolkit::RandomPoolElement<int>{}.weight, 1);
}

TEST(CoreDefGetLevel, NoBandIsAnErrorNotACrash) {
    engine::log::Capture capture;
    const game::CoreDef def = bands({});
    EXPECT_EQ(def.GetLevel(0), nullptr);
    EXPECT_TRUE(capture.contains(
        engine::log::Level::Error,
        "CoreDef.GetLevel: the configuration has no level band (levels is empty)"));
}

// Adds nothing to the base, so the tests below see the plain lookup.
struct Probe : game::CoreBehaviour {};

TEST(CoreBehaviourLookup, FindsTheProviderAboveAndCachesIt) {
    auto def = std::make_shared<game::CoreDef>();
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("Root");
    root.addComponent<game::CoreDefProvider>().coreDef = engine::AssetRef<game::CoreDef>(def, "x");
    engine::GameObject& dynamic = scene.createObject("Dynamic", &root);
    // Two levels below the provider, so looking only at the direct parent would not find it.
    engine::GameObject& deep = scene.createObject("Deep", &dynamic);
    Probe& probe = deep.addComponent<Probe>();
    // This first access does the lookup and fills the cache. It has to come before the move below,
    // after which there is no provider above to find.
    EXPECT_EQ(probe.CoreDef(), def.get());
    // Cached: moving out from under the provider keeps the configuration.
    deep.transform().setParent(nullptr);
    EXPECT_EQ(probe.CoreDef(), def.get());
}

TEST(CoreBehaviourLookup, WithoutAProviderEveryAccessWarnsAgain) {
    engine::log::Capture capture;
    engine::Scene scene;
    Probe& probe = scene.createObject("Orphan").addComponent<Probe>();
    EXPECT_EQ(probe.CoreDef(), nullptr);
    // A failed lookup is not cached: the second access searches and warns again, which gives
    // exactly two equal warnings. A provider added later could therefore still be found.
    EXPECT_EQ(probe.CoreDef(), nullptr);
    EXPECT_EQ(
        capture.texts(engine::log::Level::Warning),
        std::vector<std::string>(2, "CoreBehaviour should be a child of its CoreDefProvider"));
}

}  // namespace
