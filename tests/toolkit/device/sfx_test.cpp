// Sound effects: where an instance stands, what it is named, when it goes, how pooled instances
// come back as their template made them, and the pitch steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "tests/toolkit/device/audio_test_scene.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/register_core_types.h"
#include "toolkit/device/sfx.h"
#include "toolkit/device/sfx_instance.h"

namespace {

using device_test::steadyClip;
using toolkit::SFX;
using toolkit::SFXInstance;

// Builds a template in memory from JSON text, so that a test can state its components inline. A
// text that does not parse or load is reported as a test failure along with the loader's error,
// and the assets are what clip paths inside the JSON are resolved against.
std::shared_ptr<const engine::Template> makeTemplate(engine::Assets& assets,
                                                     const std::string& json) {
    std::string error;
    auto parsed = engine::parseJson(json, error);
    EXPECT_TRUE(parsed) << error;
    auto t = std::make_shared<engine::Template>();
    EXPECT_TRUE(engine::loadTemplateInto(*t, assets, "", *parsed, error)) << error;
    return t;
}

// Leaves customPrefab unset, so Play has to build its default instance around the clip.
SFX clipOnly(std::shared_ptr<const engine::AudioClip> clip, std::string group = "SFX") {
    SFX sfx;
    sfx.clip = engine::AssetRef<engine::AudioClip>(std::move(clip), "");
    sfx.group = std::move(group);
    return sfx;
}

// The AudioScene base is built before the members, which lets mover be created from its scene. The
// constructor body runs last, yet still ahead of any test body, where the templates naming toolkit
// components are loaded.
struct SfxTest : ::testing::Test, device_test::AudioScene {
    SfxTest() { toolkit::registerToolkitCoreTypes(); }
    engine::GameObject& mover = scene.createObject("Mover");
};

// Without pools: instances are plain objects, destroyed when done.
TEST_F(SfxTest, AnInstanceFollowsItsParentAndGoesWhenItIsDisabled) {
    mover.transform().setPosition({5, 0, 0});
    SFXInstance* instance = clipOnly(steadyClip("beep", 1)).Play(mover.transform());
    ASSERT_NE(instance, nullptr);
    engine::Transform& t = instance->transform();
    EXPECT_EQ(t.parent(), &mover.transform());
    EXPECT_EQ(t.localPosition(), engine::Vec3(0.0f));
    EXPECT_TRUE(instance->audioSource->isPlaying());
    EXPECT_EQ(instance->audioSource->outputGroup, "SFX");
    // The instance sits at local zero under the mover, so its world position has to equal the
    // mover's new one after the move.
    mover.transform().setPosition({5, 2, 9});
    frames(3);
    EXPECT_EQ(t.position(), engine::Vec3(5, 2, 9));

    // A Ref turns false once its object is destroyed, whereas the raw instance pointer could not
    // be examined after that.
    const engine::Ref<engine::GameObject> object(instance->gameObject());
    mover.setActive(false);
    frames(1);
    EXPECT_FALSE(object);
}

TEST_F(SfxTest, AnInstanceGoesWhenItsSoundEnds) {
    SFXInstance* instance = clipOnly(steadyClip("short", 0.1f)).Play(mover.transform());
    const engine::Ref<engine::GameObject> object(instance->gameObject());
    frames(6);  // 0.1 s of sound is mixed in the sixth frame's audio
    EXPECT_TRUE(object);
    // The end of the sound is acted on after the frame that mixed its last samples, hence the
    // extra frames before the object is expected to be gone.
    frames(2);
    EXPECT_FALSE(object);

    SFXInstance* kept = clipOnly(steadyClip("short", 0.1f)).Play(mover.transform());
    // With this off the sound still ends, but the object stays. Twenty frames are well past the
    // eight after which the instance above had gone.
    kept->autoDestroyOnEnd = false;
    frames(20);
    EXPECT_FALSE(kept->isDestroyed());
    EXPECT_FALSE(kept->audioSource->isPlaying());
}

TEST_F(SfxTest, InstancesAreNamedAfterTheClipTheyPlay) {
    auto withClip = makeTemplate(scene.assets(), R"({"name": "Blip", "components": [
        {"type": "AudioSource", "clip": "audio/coin.json", "playOnAwake": false},
        {"type": "SFXInstance"}]})");
    auto silent = makeTemplate(scene.assets(), R"({"name": "Mute", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "SFXInstance"}]})");
    // Three sources of a name: the template's own clip, a clip on the SFX that takes precedence
    // over the template's, and no clip at all, which yields the fixed name SFX_noclip rather than
    // a failure.
    SFX fromTemplate;
    fromTemplate.customPrefab = engine::AssetRef<engine::Template>(withClip, "blip");
    SFX overridden = fromTemplate;
    overridden.clip = engine::AssetRef<engine::AudioClip>(steadyClip("thud", 0.5f), "thud");
    SFX noClip;
    noClip.customPrefab = engine::AssetRef<engine::Template>(silent, "mute");

    EXPECT_EQ(fromTemplate.Play(mover.transform())->gameObject().name(), "SFX_coin");
    EXPECT_EQ(overridden.Play(mover.transform())->gameObject().name(), "SFX_thud");
    SFXInstance* none = noClip.Play(mover.transform());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->gameObject().name(), "SFX_noclip");
}

TEST_F(SfxTest, WithNeitherTemplateNorClipNothingIsMade) {
    // Comparing the object count as well as the return value shows that Play gives up before
    // creating anything, instead of leaving an empty object behind.
    const size_t before = scene.objectCount();
    EXPECT_EQ(SFX{}.Play(mover.transform()), nullptr);
    EXPECT_EQ(scene.objectCount(), before);
    EXPECT_EQ(mover.childCount(), 0u);
}

TEST_F(SfxTest, PooledInstancesComeBackAsTheirTemplateMadeThem) {
    engine::GameObject& pools = scene.createObject("Pools");
    toolkit::PoolsManager& manager = pools.addComponent<toolkit::PoolsManager>();
    // Finished instances are moved under this container, and the checks below use that parent to
    // tell that an instance has been returned rather than destroyed.
    manager.poolsContainer = &scene.createObject("Pooled", &pools);
    auto bell =
        makeTemplate(scene.assets(), R"({"name": "Bell", "components": [{"type": "PooledObject"},
        {"type": "AudioSource", "clip": "audio/click.json", "outputGroup": "Music",
         "volume": 0.5, "playOnAwake": false},
        {"type": "SFXInstance"}]})");
    // Both effects share one template and therefore one pool; they differ in that the second
    // overrides the clip and the group. Playing the overriding one first is what makes leftovers
    // visible in the plain one.
    SFX plain;
    plain.customPrefab = engine::AssetRef<engine::Template>(bell, "bell");
    SFX other = plain;
    other.clip = engine::AssetRef<engine::AudioClip>(steadyClip("gong", 0.05f), "gong");
    other.group = "SFX";

    SFXInstance* first = other.Play(mover.transform());
    // Leaves marks on the pooled instance: twelve semitones raise the pitch to about 2.01 and the
    // volume drops to 0.1, on top of the gong clip and the SFX group that Play itself applied.
    first->RisingPitchShiftingSemiTone(12);
    first->audioSource->volume = 0.1f;
    frames(10);  // the gong ended: back to the pool
    EXPECT_EQ(first->transform().parent(), &manager.poolsContainer->transform());
    EXPECT_FALSE(first->gameObject().activeSelf());

    SFXInstance* second = plain.Play(mover.transform());
    // The same address proves reuse, without which the checks that follow would pass trivially on
    // a fresh object. Clip, group and volume must be the template's again, and the pitch, which
    // the template does not mention, must be back at 1.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->gameObject().name(), "SFX_click");
    EXPECT_EQ(second->audioSource->outputGroup, "Music");
    EXPECT_EQ(second->audioSource->volume, 0.5f);
    EXPECT_EQ(second->audioSource->pitch, 1.0f);
    EXPECT_TRUE(second->audioSource->isPlaying());

    // Default instances come from a pool of their own.
    SFXInstance* a = clipOnly(steadyClip("tick", 0.05f)).Play(mover.transform());
    frames(10);
    SFXInstance* b = clipOnly(steadyClip("tock", 0.05f)).Play(mover.transform());
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->gameObject().name(), "SFX_tock");
    // One pool serves the bell template and one serves the default instances, however many
    // different clips the latter have played.
    EXPECT_EQ(manager.poolCount(), 2u);

    // Disabling the parent hands the instance back at once.
    mover.setActive(false);
    // No frame runs between disabling the mover and this check, so the return has to happen inside
    // setActive and not in a later update.
    EXPECT_EQ(b->transform().parent(), &manager.poolsContainer->transform());
}

TEST(SfxPitch, SemitonesAndScaleStepsSetThePitch) {
    device_test::AudioScene world;
    engine::GameObject& object = world.scene.createObject("Voice");
    // The source goes on before the instance, whose audioSource is used below without a frame
    // having run.
    object.addComponent<engine::AudioSource>().playOnAwake = false;
    SFXInstance& instance = object.addComponent<SFXInstance>();
    // The count selects a step of the scale, and semitones is the offset from pitch 1 expected for
    // it. An offset may be negative: -2 stands for 1.06 to the power -2, about 0.89.
    struct Case {
        std::span<const std::int32_t> scale;
        int count;
        int semitones;
    };
    const Case cases[] = {
        {SFXInstance::majorScale, 8, 14},    {SFXInstance::majorScale, 7, 12},
        {SFXInstance::majorScale, 0, 0},     {SFXInstance::majorScaleLoop, 7, -2},
        {SFXInstance::majorScaleLoop, 9, 2}, {SFXInstance::majorScaleMirrored, 14, 0},
        {SFXInstance::test, 10, 0},          {SFXInstance::test, 4, 0},
    };
    for (const Case& c : cases) {
        // One instance serves all cases, so each call must set the pitch outright and not multiply
        // it onto the last one: the row expecting 0 semitones follows one expecting 12 and still
        // has to give exactly 1.
        instance.RisingPitchShiftingScale(c.scale, c.count);
        EXPECT_NEAR(instance.audioSource->pitch, std::pow(1.06f, float(c.semitones)), 1e-5f)
            << c.count;
    }
    // A semitone is a factor of 1.06 here, not the equal-tempered 1.0595, so an octave down gives
    // about 0.497 instead of 0.5. The tolerance is tight enough to tell the two apart.
    instance.RisingPitchShiftingSemiTone(-12);
    EXPECT_NEAR(instance.audioSource->pitch, std::pow(1.06f, -12.0f), 1e-6f);
}

}  // namespace
