// The ambiance controller: its material copies and sky, the choice of a theme by index (and
// the lists and counts that cannot give one), the order and content of an application, the
// fire variant, forcing, and the debug colours.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/ambiance/ambiance_world.h"

namespace {

using ambiance_test::grey;
using ambiance_test::ref;
using ambiance_test::theme;
using engine::log::Level;

// Builds one theme for each shade and names it by its position, so {0.1f, 0.2f} gives
// config/ambiances/t0.json and config/ambiances/t1.json. The name is formed from the list's size
// before the push, which keeps it equal to the index the theme will have.
std::vector<ambiance_test::AmbianceRef> themes(std::initializer_list<float> shades) {
    std::vector<ambiance_test::AmbianceRef> list;
    for (float v : shades) list.push_back(ref(theme(v), "t" + std::to_string(list.size())));
    return list;
}

TEST(AmbianceControllerTest, SetupCopiesAndNamesTheSpecialMaterialsAndInstallsTheSky) {
    ambiance_test::AmbianceWorld world;
    auto duplicate = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Other");
    world.addSpecial("ground", duplicate);  // a later entry with the same id replaces the first
    auto& c = world.make(themes({0.1f}));
    // Three entries were listed (ground, glow, ground again) but two copies result, because the
    // copies are keyed by id.
    ASSERT_EQ(c.SpecialMats.size(), 2u);
    EXPECT_EQ(c.GetSpecialMat("glow")->name(), "Glow_glow");
    // The copy must be a separate object: applying a theme writes colours into it, and the same
    // writes to the reference would alter the shared asset.
    EXPECT_NE(c.GetSpecialMat("glow"), world.glowRef);
    EXPECT_EQ(c.GetSpecialMat("ground")->name(), "Other_ground");
    EXPECT_EQ(c.GetSpecialMat("nothing"), nullptr);
    ASSERT_TRUE(c.SkyMat);
    // The renderer has to hold the very instance the controller recolours, otherwise later sky
    // colours would not reach the screen.
    EXPECT_EQ(world.renderer.settings().skybox, c.SkyMat);
    EXPECT_NE(c.SkyMat.get(), c.skyMatRef.get());
}

TEST(AmbianceControllerTest, IndicesCycleThroughTheListInGroupsOfTheSectionCount) {
    struct Case {
        int count;
        int index;
        int slot;
    };
    // For an index of zero or more, the slot is index / count wrapped over the list size. With two
    // themes in groups of 3, index 5 is in group 1 and gives slot 1, while index 6 is in group 2
    // and wraps to slot 0. Negative indices must wrap upwards: -1 gives slot 1, where a plain %
    // would give -1. INT32_MIN is included because its absolute value does not fit in an int.
    const Case cases[] = {{1, 0, 0},        {1, 1, 1},  {1, 2, 0},         {1, 3, 1},
                          {3, 2, 0},        {3, 3, 1},  {3, 5, 1},         {3, 6, 0},
                          {1, -1, 1},       {1, -4, 0}, {1, INT32_MIN, 0}, {2, INT32_MIN, 0},
                          {1, INT32_MAX, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::ambianceSlot(c.index, c.count, 2), c.slot)
            << "index " << c.index << " count " << c.count;
        // With three themes just the lower bound is checked: a negative result could not be used
        // as a position in the list.
        EXPECT_GE(game::ambianceSlot(c.index, c.count, 3), 0);
    }
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f}));
    for (int level : {0, 1, 2, 3}) {
        // The last argument forces the application even if the request repeats the previous one.
        // Levels 0 to 3 over two themes must give 0.1, 0.2, 0.1, 0.2.
        c.SetAmbianceIndex(level, false, true);
        EXPECT_FLOAT_EQ(world.groundShade(), level % 2 ? 0.2f : 0.1f);
    }
}

TEST(AmbianceControllerTest, ANegativeIndexFromACorruptSaveStillPicksATheme) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f, 0.3f}));
    engine::log::Capture capture;
    // The bit pattern reads as -2147483647, which has to wrap into the three themes without an
    // error being logged.
    c.SetAmbianceIndex(static_cast<int>(static_cast<std::int32_t>(0x80000001u)), false, true);
    EXPECT_EQ(capture.count(Level::Error), 0u);
    EXPECT_TRUE(c.CurrentAmbiance);
    EXPECT_EQ(world.changes, 1);
}

TEST(AmbianceControllerTest, AnEmptyListOrAMissingEntryKeepsThePreviousLook) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f}));
    c.SetAmbianceIndex(0, false, true);
    // The controller shares this definition, so editing the list after setup is seen by the next
    // application. A null asset with a path stands for a file that could not be loaded, and the
    // path is what the error reports.
    world.def->ambiances[1] = ambiance_test::AmbianceRef(nullptr, "config/ambiances/gone.json");
    engine::log::Capture capture;
    c.SetAmbianceIndex(1, false, true);
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"AmbianceController: ambiance 1 of the list "
                                       "(config/ambiances/gone.json) is missing; the previous "
                                       "look is kept"});
    world.def->ambiances.clear();
    capture.clear();
    // An empty list has no slot to compute, so the request must stop with one error before any
    // division by the list size.
    c.SetAmbianceIndex(2, false, true);
    EXPECT_EQ(capture.count(Level::Error), 1u);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.1f);
    // Both failed requests leave the event silent: the single change is the first, successful
    // application of t0.
    EXPECT_EQ(world.changes, 1);
    EXPECT_EQ(c.CurrentAmbiance.path(), "config/ambiances/t0.json");
}

TEST(AmbianceControllerTest, ACountBelowOneIsTakenAsOneWithAnError) {
    for (int count : {0, -3}) {
        ambiance_test::AmbianceWorld world;
        auto& c = world.make(themes({0.1f, 0.2f}));
        c.changeAmbianceSectionCount = count;
        engine::log::Capture capture;
        // The bad count is replaced before the slot is computed: 3 / 1 = 3, which wraps over two
        // themes to slot 1, hence the shade 0.2.
        c.SetAmbianceIndex(3, false, true);
        EXPECT_EQ(capture.texts(Level::Error),
                  std::vector<std::string>{"AmbianceController: changeAmbianceSectionCount is " +
                                           std::to_string(count) + ", below 1; taken as 1"});
        EXPECT_FLOAT_EQ(world.groundShade(), 0.2f);
    }
}

TEST(AmbianceControllerTest, TheSameRequestTwiceDoesNothingButTheFirstAlwaysApplies) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f}));
    c.SetAmbianceIndex(0, false, false);  // index 0 is the default: still applied
    EXPECT_EQ(world.changes, 1);
    EXPECT_TRUE(c.CurrentAmbiance);
    // Index 5 is applied once and its repeat is skipped, so the total goes from 1 to 2. The same
    // index with the force flag then brings it to 3.
    c.SetAmbianceIndex(5, false, false);
    c.SetAmbianceIndex(5, false, false);
    EXPECT_EQ(world.changes, 2);
    c.SetAmbianceIndex(5, false, true);
    EXPECT_EQ(world.changes, 3);
}

TEST(AmbianceControllerTest, AnApplicationWritesFogColoursAndSkyBeforeItsEvent) {
    ambiance_test::AmbianceWorld world;
    auto def = theme(0.4f);
    def->skyColor1 = {1, 0, 0, 1};
    def->skyColor2 = {0, 1, 0, 1};
    def->skyColor3 = {0, 0, 1, 1};
    def->fogColor = {0.5f, 0.25f, 0.125f, 1};
    auto& c = world.make({ref(def, "dawn")});
    std::vector<std::string> seen;
    // The listener reads the renderer and both materials while the event is being raised. A value
    // written after the event would show up here as its old one, so listeners can rely on seeing
    // the finished look.
    c.OnAmbianceChange.addListener(c, [&] {
        seen.push_back("fog " + std::to_string(world.renderer.settings().fogColor.g) + " ground " +
                       std::to_string(world.groundShade()) + " sky " +
                       std::to_string(c.SkyMat->getColor("_SkyColor2").g));
    });
    c.SetAmbianceIndex(0, false, true);
    // One entry in the list also shows that the event is raised once per application. The three
    // numbers differ on purpose, so a colour written to the wrong place cannot pass: 0.25 is the
    // fog's green, 0.4 the ground's shade and 1 the green of the second sky colour.
    EXPECT_EQ(seen, std::vector<std::string>{"fog 0.250000 ground 0.400000 sky 1.000000"});
    EXPECT_EQ(c.SkyMat->getColor("_SkyColor1"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(c.SkyMat->getColor("_SkyColor3"), engine::Color(0, 0, 1, 1));
    const auto ground = c.GetSpecialMat("ground");
    EXPECT_EQ(ground->getColor("_ColorAdd"), grey(0.4f));
    EXPECT_EQ(ground->getColor("_EmissionColor"), grey(0.4f));
    // The emission colour has no visible effect on a lit material unless its keyword is on, so
    // both are checked.
    EXPECT_TRUE(ground->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(world.groundRef->color(), engine::Color(1.0f));  // the reference is untouched
}

TEST(AmbianceControllerTest, WithoutASkyMaterialTheSkyStepsAreSkipped) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.3f}), false);
    c.SetAmbianceIndex(0, false, true);
    EXPECT_FALSE(c.SkyMat);
    // The skybox setting stays empty, while the special materials are still coloured: a missing
    // sky must not end the application early.
    EXPECT_FALSE(world.renderer.settings().skybox);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.3f);
}

TEST(AmbianceControllerTest, SpecialColoursFollowTheMaterialsPropertiesAndTextures) {
    ambiance_test::AmbianceWorld world;
    auto textured = theme(0.2f);
    // The first entry is still "ground" at this point; the insertion further down moves it to
    // second place.
    textured->specialColors[0].texture = "textures/snow.png";
    game::SpecialColorDef glow;
    glow.id = "glow";
    glow.color = {1, 0.5f, 0, 1};
    textured->specialColors.push_back(glow);
    game::SpecialColorDef undefined;
    undefined.id = "lava";
    // The undefined id goes to the front so that "ground" and "glow" come after it: the error must
    // skip that one entry and let the rest be applied.
    textured->specialColors.insert(textured->specialColors.begin(), undefined);
    auto& c = world.make({ref(textured, "snow"), ref(theme(0.6f), "noon")});
    auto unlit = c.GetSpecialMat("glow");
    engine::log::Capture capture;
    c.SetAmbianceIndex(0, false, true);
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"Ambiance snow is trying to set undefined special material "
                                       "lava. Please check ambiance or define it in "
                                       "AmbianceController "});
    EXPECT_EQ(c.GetSpecialMat("ground")->mainTexture().path, "textures/snow.png");
    EXPECT_EQ(unlit->getColor("_TintColor"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_FALSE(unlit->isKeywordEnabled("_EMISSION"));  // additive: no emission property
    EXPECT_FALSE(unlit->hasProperty("_EmissionColor"));
    // The theme "noon" has an entry for "ground" alone. What an entry leaves out is reset for its
    // own material, but a material without an entry keeps what the previous theme gave it, so
    // "glow" stays orange.
    c.SetAmbianceIndex(1, false, true);  // no texture named: the reference's comes back
    EXPECT_EQ(c.GetSpecialMat("ground")->mainTexture().path, "textures/sand.png");
    EXPECT_EQ(unlit->getColor("_TintColor"), engine::Color(1, 0.5f, 0, 1));  // not mentioned
}

TEST(AmbianceControllerTest, DuplicateIdsUseTheLastCopyAndRestoreTheFirstTexture) {
    ambiance_test::AmbianceWorld world;
    auto later = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Later");
    later->setMainTexture(engine::TextureRef{"textures/later.png", nullptr});
    world.addSpecial("ground", later);
    auto& c = world.make(themes({0.2f}));
    // The theme names no texture, so the application restores one. The copy was made from "Later",
    // yet the texture comes from the first "ground" entry, sand.png, and not later.png.
    c.SetAmbianceIndex(0, false, true);
    EXPECT_EQ(c.GetSpecialMat("ground")->name(), "Later_ground");
    EXPECT_EQ(c.GetSpecialMat("ground")->mainTexture().path, "textures/sand.png");
}

TEST(AmbianceControllerTest, TheFireVariantGivesColoursButTheBaseStaysCurrent) {
    ambiance_test::AmbianceWorld world;
    auto lava = theme(0.5f);
    lava->fireAmbiance = ref(theme(0.9f), "lava_fire");
    auto& c = world.make({ref(lava, "lava"), ref(theme(0.1f), "night")});
    c.SetAmbianceIndex(0, false, false);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.5f);
    // The index is the same and nothing is forced, but the changed fire flag makes this a new
    // request, so it is applied.
    c.SetAmbianceIndex(0, true, false);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.9f);
    // Code that asks for the current theme gets the base, lava.json, even while the colours on
    // screen are those of lava_fire.
    EXPECT_EQ(c.CurrentAmbianceToUse().path(), "config/ambiances/lava.json");
    EXPECT_FLOAT_EQ(c.SkyMat->getColor("_SkyColor1").r, 0.9f);
    c.SetAmbianceIndex(1, true, false);  // no variant: its own colours
    EXPECT_FLOAT_EQ(world.groundShade(), 0.1f);

    // A variant with a path but no asset differs from having no variant: it is logged as an error,
    // and the base colours (0.5) are used in both cases.
    lava->fireAmbiance = ambiance_test::AmbianceRef(nullptr, "config/ambiances/burnt.json");
    engine::log::Capture capture;
    c.TryAmbiance(ref(lava, "lava"), true);
    EXPECT_EQ(capture.texts(Level::Error),
              std::vector<std::string>{"AmbianceController: the fire variant "
                                       "config/ambiances/burnt.json of lava is missing; its own "
                                       "colours are used"});
    EXPECT_FLOAT_EQ(world.groundShade(), 0.5f);
}

TEST(AmbianceControllerTest, TryAppliesAThemeAndItsFireVariantWithoutTouchingTheIndex) {
    ambiance_test::AmbianceWorld world;
    auto lava = theme(0.5f);
    lava->fireAmbiance = ref(theme(0.9f), "lava_fire");
    auto& c = world.make({ref(theme(0.1f), "noon"), ref(lava, "lava")});
    c.SetAmbianceIndex(0, false, true);
    // The theme finds the controller through the scene, so it can be tried without a reference to
    // the controller.
    lava->TryFire(world.scene);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.9f);
    EXPECT_EQ(c.CurrentAmbiance.path(), "config/ambiances/lava.json");
    lava->Try(world.scene);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.5f);
    // The index still belongs to the last SetAmbianceIndex call, so trying a theme does not
    // disturb the level's own choice.
    EXPECT_EQ(c.currentAmbianceIdx, 0);
    game::AmbianceDef loose;  // not a shared asset: nothing to hand over
    loose.Try(world.scene);
    // The three changes are the indexed theme, TryFire and Try; the theme on the stack adds none.
    EXPECT_EQ(world.changes, 3);
}

TEST(AmbianceControllerTest, AForcedThemeServesEveryIndexUntilCleared) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f}));
    c.ForceAmbiance(ref(theme(0.7f), "forced"));
    EXPECT_FLOAT_EQ(world.groundShade(), 0.7f);
    // The forced theme hides the list, but the index is still recorded. That is what lets clearing
    // it return to the right theme.
    c.SetAmbianceIndex(9, false, true);
    EXPECT_FLOAT_EQ(world.groundShade(), 0.7f);
    // An empty reference ends the forcing and applies the stored index at once: 9 wraps over two
    // themes to slot 1, shade 0.2.
    c.ForceAmbiance({});
    EXPECT_FLOAT_EQ(world.groundShade(), 0.2f);
    EXPECT_EQ(c.currentAmbianceIdx, 9);
}

TEST(AmbianceControllerTest, DebugColoursOverrideSkyAndSpecialMaterials) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f, 0.2f}));
    const engine::Color magenta(1, 0, 1, 1);
    // This key paints all three sky colours, while any other key used here is the id of a special
    // material.
    c.debugColors["debug_sky_color"] = magenta;
    c.debugColors["ground"] = magenta;
    // Two levels are needed to show that the override survives a change of theme and is not
    // overwritten by the new colours.
    for (int level : {0, 1}) {
        c.SetAmbianceIndex(level, false, true);
        for (const char* key : {"_SkyColor1", "_SkyColor2", "_SkyColor3"})
            EXPECT_EQ(c.SkyMat->getColor(key), magenta);
        const auto ground = c.GetSpecialMat("ground");
        EXPECT_EQ(ground->getColor("_TintColor"), magenta);
        EXPECT_EQ(ground->getColor("_ColorAdd"), magenta);
        // The texture is removed so that the debug colour is not mixed with an image.
        EXPECT_TRUE(ground->mainTexture().empty());
        EXPECT_EQ(ground->color(), engine::Color(1.0f));  // main colour not written
    }
}

TEST(AmbianceControllerTest, UpdateCameraStoresItAndReappliesOnceThereIsATheme) {
    ambiance_test::AmbianceWorld world;
    auto& c = world.make(themes({0.1f}));
    // Before any theme is applied there is nothing to reapply, so the event must stay silent. The
    // same call after index 0 raises it once more, giving 2.
    c.UpdateCameraAmbiance(nullptr);
    EXPECT_EQ(world.changes, 0);
    c.SetAmbianceIndex(0, false, true);
    c.UpdateCameraAmbiance(nullptr);
    EXPECT_EQ(world.changes, 2);
}

}  // namespace
