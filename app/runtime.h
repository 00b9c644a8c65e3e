#pragma once
// The running program: display, engine systems, the game's scene and the frame loop.
#include <chrono>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/startup_timings.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_capture.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_panel.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/sdl_input_source.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads/local_ad_network.h"
#include "engine/platform/local_analytics.h"
#include "engine/platform/vibrator.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/sdl_text_feed.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/flow/shell/game_setup.h"

namespace deflect::app {

// Frames of an offscreen run that nobody limited with --frames.
inline constexpr int kDefaultOffscreenFrames = 600;
inline constexpr float kFixedFrameTime = 1.0f / 60.0f;
// Exit codes of --until-result besides 0 for a win.
inline constexpr int kExitLost = 3;
inline constexpr int kExitNoResult = 4;

class Runtime {
public:
    explicit Runtime(const Options& options);
    ~Runtime();

    // Opens the display and the devices, builds the game; false (and the reason) on failure.
    bool start(std::string& error);
    // Runs the frames, paced to the frame rate in a window; returns the exit code.
    int loop();
    // One frame of the run: false when the run is over (its frames done, the window closed,
    // the result in with --until-result). The desktop's loop and the browser's call it.
    bool frame();
    // Writes what the run leaves behind and returns the exit code (after the last frame).
    int end();
    // Writes the analytics events waiting (a loop without the writer thread calls it now and
    // then: the browser's, where a page has no threads and never exits).
    void writeAnalytics();
    // Frames run by frame() so far.
    int frameIndex() const { return frameIndex_; }
    // Runs `count` frames of fixed time, whatever the display (tools and tests).
    void runFrames(int count);
    // --print-level: the level index and its sections.
    std::string levelDescription() const;
    // The running game, for tools and tests (valid after a successful start).
    engine::Scene& scene() { return *scene_; }
    const game::GameSetup& game() const { return game_; }
    // Writes what the run leaves behind (input recording, sound, last frame); false when one of
    // them could not be written, each said on stderr. loop() ends with it.
    bool finish();

private:
    bool openDisplay(std::string& error);
    bool startInput(std::string& error);
    void startAudio();
    void startDebugPanel();
    void startAdNetwork(engine::Scene& scene);
    // The exit code of a loop that ended after its frames or at the window's close.
    int exitCode(bool finished) const;
    // --timings: closes the first frame's phase and prints where the start went.
    void reportTimings();

    Options options_;
    StartupTimings timings_;
    std::string screenshot_;                            // where the last frame goes, if anywhere
    int frames_ = -1;                                   // -1: until the window closes
    int frameIndex_ = 0;                                // frames run so far
    std::chrono::steady_clock::time_point frameStart_;  // of the last frame, in a window
    std::unique_ptr<engine::Display> display_;
    // Declared before the scene so that they outlive its components.
    engine::AudioSystem audio_;
    engine::AudioCapture audioCapture_;  // --audio-out
    engine::Input input_;
    engine::PhysicsWorld physics_;
    engine::AnimationSystem animation_;
    engine::DesktopVibrator vibrator_;  // rumbles game controllers in a window
    engine::LocalAdNetwork ads_;        // config/ads.json with --ads over it
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiSystem> ui_;               // the player's UI, drawn after the 3D pass
    std::unique_ptr<engine::SdlTextFeed> textFeed_;      // in a window only
    std::unique_ptr<engine::DebugPanel> debugPanel_;     // in a window only
    std::unique_ptr<engine::LocalAnalytics> analytics_;  // analytics.jsonl in the data folder
    engine::SdlInputSource sdlInput_;
    engine::InputScript script_;
    engine::InputRecorder recorder_;
    std::unique_ptr<engine::Scene> scene_;
    game::GameSetup game_;
    std::unique_ptr<game::AutoplayBot> bot_;  // --autoplay: plays instead of a finger
};

}  // namespace deflect::app
