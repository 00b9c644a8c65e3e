// Effects with particles and sounds played over and over, a camera shaking and music cross-fading
// back and forth: once the pools are warm, a frame allocates nothing.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "tests/support/alloc_counter.h"
#include "tests/toolkit/ui/fx_world.h"
#include "toolkit/device/audio_manager.h"
#include "toolkit/ui/fx.h"
#include "toolkit/ui/fx_cam_animator.h"

namespace {

struct SteadyFeedback : ::testing::Test, fx_test::FxWorld {
    SteadyFeedback() {
        engine::GameObject& audioObject = scene.createObject("Audio");
        // Inactive while its fields are filled in, so the manager has its mixer and parameter
        // names when it wakes.
        audioObject.setActive(false);
        manager = &audioObject.addComponent<toolkit::AudioManager>();
        manager->mixer = engine::AssetRef<engine::AudioMixerDef>(
            content.load<engine::AudioMixerDef>("audio/mixer.json"), "mixer");
        manager->sfxVolumeParamName = "SFXVolume";
        manager->musicVolumeParamName = "MusicVolume";
        audioObject.setActive(true);
        menu = &music("Menu", "audio/music_menu.json");
        play = &music("Play", "audio/music_play.json");

        // The animator sits on the parent and the camera on a child, so a shake moves the camera
        // without overwriting its own local position.
        engine::GameObject& rig = scene.createObject("Rig");
        auto& shaker = rig.addComponent<engine::Animator>();
        std::string error;
        EXPECT_TRUE(shaker.controller.resolve(content, "animation/camera_shake.json", error))
            << error;
        engine::GameObject& eye = scene.createObject("Camera", &rig);
        eye.addComponent<engine::Camera>();
        eye.addComponent<toolkit::FXCamAnimator>().animator = &shaker;
        // Four effects for the four spots made below; run() uses one index for both, so the two
        // lists must stay the same length.
        for (const char* path : {"templates/fx_hit.json", "templates/fx_deflect.json",
                                 "templates/fx_knight_hit.json", "templates/fx_enemy_death.json"})
            effects.emplace_back(content.load<engine::Template>(path), path);
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& spot = scene.createObject("Spot");
            spot.transform().setPosition({float(i) * 3, 0, 5});
            spots.push_back(&spot);
        }
    }
    // Builds a looping source that stays silent when activated; the cross-fade in run() is what
    // starts it. The clip is resolved while the object is still inactive.
    engine::AudioSource& music(const char* name, const char* clip) {
        engine::GameObject& object = scene.createObject(name);
        object.setActive(false);
        auto& source = object.addComponent<engine::AudioSource>();
        std::string error;
        EXPECT_TRUE(source.clip.resolve(content, clip, error)) << error;
        source.loop = true;
        source.playOnAwake = false;
        source.outputGroup = "Music";
        object.setActive(true);
        return source;
    }
    // A pattern that repeats every 240 frames: effects every few frames, a cross-fade every 120.
    void run(int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            // Picks whichever source is not current, starting with the menu music, so the two swap
            // every 120 frames and the pair repeats after 240.
            if (frame % 120 == 0)
                manager->CrossFadeMusic(manager->currentMusicSource.get() == menu ? play : menu,
                                        0.5f);
            if (frame % 5 == 0) {
                // Frame 15 gives 3, the last effect, and frame 20 wraps round to 0. The four
                // effects repeat every 20 frames, which divides evenly into 240.
                const size_t which = size_t(frame / 5) % effects.size();
                toolkit::FX::TryPlayInstance(effects[which], &spots[which]->transform());
            }
            scene.frame(fx_test::kFrame);
        }
    }

    toolkit::AudioManager* manager = nullptr;
    engine::AudioSource* menu = nullptr;
    engine::AudioSource* play = nullptr;
    std::vector<engine::AssetRef<engine::Template>> effects;
    std::vector<engine::GameObject*> spots;
    // Carries on from one run() to the next, so the second run continues the pattern instead of
    // restarting it.
    int frame = 0;
};

TEST_F(SteadyFeedback, EffectsAndMusicAllocateNothingOnceWarm) {
    // Two whole patterns, so the measured run starts at the same point of the cycle and asks for
    // nothing the warm-up has not already played.
    run(480);
    // Guards against an empty result: with no voices playing, a count of zero allocations would
    // prove nothing. The peak checked at the end does the same for the measured run.
    ASSERT_GT(audio.mixer().playingVoices(), 1);
    ASSERT_TRUE(manager->currentMusicSource);
    testing_support::AllocationScope scope;
    run(480);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_GT(audio.device().lastPeak(), 0.0f);
}

}  // namespace
