#pragma once
// A scene for the effect tests: sound on the null device, animation, pools with a container,
// and a content folder of its own (beside the game's content, which the effect templates use).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/scene.h"
#include "engine/render/render_types.h"
#include "tests/support/test_folder.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/core/register_core_types.h"
#include "toolkit/device/register_device_types.h"
#include "toolkit/ui/register_ui_types.h"

namespace fx_test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void registerTypes() {
    static const bool done = [] {
        engine::registerRenderTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        toolkit::registerToolkitCoreTypes();
        toolkit::registerToolkitDeviceTypes();
        toolkit::registerToolkitUiTypes();
        return true;
    }();
    (void)done;
}

// Declared in this order so that the systems outlive the scene's components.
struct FxWorld {
    std::filesystem::path dir = testing_support::freshTestFolder("deflect-fx-");
    engine::Assets assets{dir};
    engine::AudioSystem audio;
    engine::AnimationSystem animation;
    engine::Assets content{engine::defaultContentDir()};  // the game's own
    engine::Scene scene{&content};
    toolkit::PoolsManager* pools = nullptr;
    engine::GameObject* container = nullptr;

    FxWorld() {
        registerTypes();
        audio.attach(scene);
        animation.attach(scene);
        scene.createObject("Ears").addComponent<engine::AudioListener>();
        engine::GameObject& holder = scene.createObject("Pools");
        pools = &holder.addComponent<toolkit::PoolsManager>();
        container = &scene.createObject("Pooled", &holder);
        pools->poolsContainer = container;
    }
    ~FxWorld() { std::filesystem::remove_all(dir); }

    void write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    // A template read from JSON; asset paths in it are found in `from`.
    std::shared_ptr<const engine::Template> makeTemplate(const std::string& json,
                                                         engine::Assets& from) {
        std::string error;
        auto parsed = engine::parseJson(json, error);
        EXPECT_TRUE(parsed) << error;
        auto t = std::make_shared<engine::Template>();
        EXPECT_TRUE(engine::loadTemplateInto(*t, from, "", *parsed, error)) << error;
        return t;
    }
    std::shared_ptr<const engine::Template> makeTemplate(const std::string& json) {
        return makeTemplate(json, content);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(kFrame);
    }
};

}  // namespace fx_test
