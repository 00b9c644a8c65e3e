#include "app/runtime.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/heap/heap_count.h"
#include "engine/math/random.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_area.h"
#include "game/preview/section_preview.h"
#include "game/registration/register_game_types.h"
#include "toolkit/ui/localization_manager.h"

namespace deflect::app {
namespace {

bool isFixedTime(engine::VideoMode mode) {
    return mode != engine::VideoMode::Window;
}

std::uint32_t clockSeed() {
    return std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// Waits out the rest of the frame when the display does not (no vsync).
void paceFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) {
    if (targetFrameRate <= 0) return;
    const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    std::this_thread::sleep_until(frameStart + frameLength);
}

}  // namespace

Runtime::Runtime(const Options& options) : options_(options) {}

Runtime::~Runtime() {
    if (bot_) input_.removeSource(*bot_);
    scene_.reset();              // components go before the systems they use
    vibrator_.setRumble(false);  // before the display quits SDL
    sdlInput_.setFilter(nullptr);
    textFeed_.reset();
    debugPanel_.reset();
    ui_.reset();
    renderer_.reset();
    audio_.device().close();
}

bool Runtime::openDisplay(std::string& error) {
    using engine::VideoMode;
    // Printing the level draws nothing: no window for it, nor a message about not having one.
    VideoMode mode = options_.headless || options_.printLevel ? VideoMode::Headless
                     : options_.offscreen                     ? VideoMode::Offscreen
                                                              : VideoMode::Window;
    screenshot_ = options_.screenshot;
    if (options_.frames) frames_ = *options_.frames;
    display_ = engine::openDisplay({mode, options_.width, options_.height}, error);
    if (!display_ && mode == VideoMode::Window) {
        // No window to be had: play offscreen for a while and leave the last frame behind.
        mode = VideoMode::Offscreen;
        if (!options_.frames) frames_ = kDefaultOffscreenFrames;
        if (screenshot_.empty()) screenshot_ = options_.dataDir + "/last-frame.png";
        engine::log::info(error + "; rendering " + std::to_string(frames_) +
                          " frames offscreen instead");
        display_ = engine::openDisplay({mode, options_.width, options_.height}, error);
    }
    if (!display_) return false;
    if (isFixedTime(display_->mode()) && frames_ < 0) frames_ = kDefaultOffscreenFrames;
    renderer_ = std::make_unique<engine::Renderer>(display_.get());
    input_.setScreenSize(display_->width(), display_->height());
    return true;
}

bool Runtime::startInput(std::string& error) {
    if (display_->mode() == engine::VideoMode::Window) input_.addSource(sdlInput_);
    if (!options_.inputScript.empty()) {
        if (!script_.load(options_.inputScript, error)) return false;
        input_.addSource(script_);
    }
    if (!options_.recordInput.empty()) {
        if (!recorder_.open(options_.recordInput, error)) return false;
        input_.setRecorder(&recorder_);
    }
    return true;
}

// F1 shows it over the game; it draws after the renderer, and sees SDL's events first.
void Runtime::startDebugPanel() {
    if (display_->mode() != engine::VideoMode::Window) return;
    debugPanel_ = std::make_unique<engine::DebugPanel>(*display_);
    debugPanel_->setAllocationCounter(engine::heapAllocationCount);
    sdlInput_.setFilter(debugPanel_.get());
    scene_->addSystem(*debugPanel_);
    scene_->setService<engine::DebugPanel>(debugPanel_.get());
}

// A window plays on the sound card (its sounds synthesised in the background, kept in the cache
// folder) and rumbles game controllers; fixed-time runs keep the sound's time on the frame
// clock, mixing it only into --audio-out when given.
void Runtime::startAudio() {
    const bool window = display_->mode() == engine::VideoMode::Window;
    vibrator_.setRumble(window);
    if (window && audio_.openDevice(engine::AudioDeviceKind::Sdl) == engine::AudioDeviceKind::Sdl) {
        if (!options_.cacheDir.empty()) audio_.mixer().setClipCacheFolder(options_.cacheDir);
        return;
    }
    if (window || options_.audioOut.empty()) {  // nobody hears it
        audio_.openDevice(engine::AudioDeviceKind::Silent);
        return;
    }
    audio_.openDevice(engine::AudioDeviceKind::Null);
    audioCapture_.reserveSeconds(double(std::max(frames_, 0)) * kFixedFrameTime);
    audio_.device().setCapture(&audioCapture_);
}

// The local ad network, as config/ads.json and --ads say. Without a window nobody can close an
// ad: unless told otherwise, each closes at its end.
void Runtime::startAdNetwork(engine::Scene& scene) {
    engine::LocalAdsConfig config;
    std::string error;
    if (auto file =
            scene.assets().tryLoad<engine::LocalAdsConfig>(engine::kLocalAdsConfigPath, error)) {
        config = *file;
    } else {
        engine::log::warning("Local ad network: " + error + "; its default settings apply");
    }
    if (display_->mode() != engine::VideoMode::Window && config.autoCloseAfter < 0)
        config.autoCloseAfter = config.adLength;
    // Checked as the command line was read.
    if (!options_.ads.empty() && !engine::applyAdsOption(options_.ads, config, error))
        engine::log::error(error);
    ads_.setConfig(std::move(config));
    scene.addSystem(ads_);
    scene.setService<engine::AdNetwork>(&ads_);
}

bool Runtime::start(std::string& error) {
    timings_.mark("launch");
    game::registerGameTypes();
    timings_.mark("types");
    // The run saves in its own data folder, also when a tool or a test starts it without run().
    if (!options_.dataDir.empty()) engine::setDataFolder(options_.dataDir);
    if (options_.safeArea) engine::simulateSafeArea(*options_.safeArea);
    if (!openDisplay(error)) return false;
    timings_.mark("display");
    if (!startInput(error)) return false;
    startAudio();
    timings_.mark("devices");
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene& scene = *scene_;
    scene.time().targetFrameRate = 60;
    scene.addSystem(input_);
    scene.setService<engine::Input>(&input_);
    scene.setService<engine::Vibrator>(&vibrator_);
    // A look at the level plays nothing and leaves the data folder alone.
    if (!options_.printLevel) {
        analytics_ = std::make_unique<engine::LocalAnalytics>(engine::dataFolder());
        scene.setService<engine::Analytics>(analytics_.get());
    }
    physics_.attach(scene);
    animation_.attach(scene);
    scene.addSystem(*renderer_);
    scene.setService<engine::Renderer>(renderer_.get());
    ui_ = std::make_unique<engine::UiSystem>(display_.get(), scene.assets());
    scene.addSystem(*ui_);
    scene.setService<engine::UiSystem>(ui_.get());
    audio_.attach(scene);
    startAdNetwork(scene);
    startDebugPanel();
    // A window types into the UI's text fields; the debug panel sees SDL's events first.
    if (display_->mode() == engine::VideoMode::Window) {
        textFeed_ = std::make_unique<engine::SdlTextFeed>(*ui_, debugPanel_.get());
        sdlInput_.setFilter(textFeed_.get());
    }

    game::GameOptions gameOptions;
    if (options_.level) gameOptions.level = *options_.level;
    if (options_.seed) gameOptions.seed = std::int32_t(*options_.seed);
    gameOptions.startAtOnce = options_.untilResult;
    if (!options_.section.empty()) {
        const std::vector<game::SectionFile> sections = game::ListSections(scene.assets());
        const auto named = std::find_if(sections.begin(), sections.end(),
                                        [&](const auto& s) { return s.name == options_.section; });
        if (named == sections.end()) {
            error = game::UnknownSectionText(options_.section, sections);
            return false;
        }
        gameOptions.onlySection = named->path;
    }
    // Gameplay randomness differs at each launch, unless a seed makes a run reproducible.
    const std::uint32_t gameplaySeed = options_.seed ? *options_.seed : clockSeed();
    engine::sharedRandom().seed(gameplaySeed);
    timings_.mark("systems");
    game_ = game::buildGameScene(scene, gameOptions);
    if (!game_) {
        error = game_.error;
        return false;
    }
    // Before the first frame, when the labels write their texts.
    if (toolkit::LocalizationManager* localization = toolkit::LocalizationManager::Instance(scene);
        localization && !options_.language.empty())
        localization->SetLanguageCode(options_.language);
    // The sounds loaded so far are made while the first frames run, before they are played.
    if (audio_.mixer().clipReadiness() == engine::ClipReadiness::InBackground)
        for (const auto& clip : scene.assets().allCached<engine::AudioClip>())
            audio_.mixer().prepare(clip);
    if (options_.autoplay) {
        bot_ = std::make_unique<game::AutoplayBot>(
            *game_.core,
            options_.reviveTaken ? game::ReviveChoice::Take : game::ReviveChoice::Decline,
            options_.botSkill, gameplaySeed);
        input_.addSource(*bot_);
    }
    timings_.mark("game");
    frameStart_ = std::chrono::steady_clock::now();
    return true;
}

std::string Runtime::levelDescription() const {
    return game_.core ? game::describeLevel(*game_.core) : std::string();
}

int Runtime::loop() {
    const bool fixed = isFixedTime(display_->mode());
    while (frame())
        if (!fixed) paceFrame(scene_->time().targetFrameRate, frameStart_);
    return end();
}

bool Runtime::frame() {
    if (frames_ >= 0 && frameIndex_ >= frames_) return false;
    if (options_.untilResult && game::runResult(*game_.core) != game::RunResult::None) return false;
    float dt = kFixedFrameTime;
    if (!isFixedTime(display_->mode())) {
        const auto now = std::chrono::steady_clock::now();
        // The first frame counts from the end of the start.
        dt = std::chrono::duration<float>(now - frameStart_).count();
        frameStart_ = now;
    }
    scene_->frame(dt);
    display_->present();
    if (frameIndex_ == 0 && options_.timings) reportTimings();
    ++frameIndex_;
    return !input_.quitRequested();
}

int Runtime::end() {
    return exitCode(finish());
}

void Runtime::writeAnalytics() {
    if (analytics_) analytics_->flush();
}

void Runtime::reportTimings() {
    timings_.mark("first frame");
    const char* mode = display_->mode() == engine::VideoMode::Headless    ? "headless"
                       : display_->mode() == engine::VideoMode::Offscreen ? "offscreen"
                                                                          : "window";
    std::printf("deflect: %s, %s\n", timings_.describe().c_str(), mode);
    std::fflush(stdout);
}

int Runtime::exitCode(bool finished) const {
    if (!finished) return 1;
    if (!options_.untilResult) return 0;
    switch (game::runResult(*game_.core)) {
        case game::RunResult::Won:
            return 0;
        case game::RunResult::Lost:
            return kExitLost;
        case game::RunResult::None:
            break;
    }
    return kExitNoResult;
}

void Runtime::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        scene_->frame(kFixedFrameTime);
        display_->present();
    }
}

bool Runtime::finish() {
    bool ok = true;
    std::string error;
    if (!recorder_.close(error)) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        ok = false;
    }
    if (!options_.audioOut.empty()) {
        if (audioCapture_.writeWav(options_.audioOut, error)) {
            std::printf("deflect: sound written to %s\n", options_.audioOut.c_str());
        } else {
            std::fprintf(stderr, "deflect: no sound written: %s\n", error.c_str());
            ok = false;
        }
    }
    if (screenshot_.empty()) return ok;
    if (!renderer_->writeScreenshot(screenshot_, error)) {
        std::fprintf(stderr, "deflect: no screenshot: %s\n", error.c_str());
        return false;
    }
    std::printf("deflect: last frame written to %s\n", screenshot_.c_str());
    return ok;
}

}  // namespace deflect::app
