#pragma once
// A scene for the counter and gauge tests: a canvas on a headless UI system, animation, frames
// of 1/64 s (exact in single precision, so the clocks add up without rounding) and a pulse
// animator controller with the counter's two triggers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_folder.h"

namespace counter_test {

inline constexpr float kFrame = 1.0f / 64.0f;

// Declared in this order so that the systems outlive the scene's components.
struct CounterWorld {
    std::filesystem::path dir = testing_support::freshTestFolder("deflect-counter-");
    engine::Assets assets{dir};
    engine::Assets content{engine::defaultContentDir()};
    engine::UiSystem ui{nullptr, content};
    engine::AnimationSystem animation;
    engine::Scene scene{&content};
    engine::GameObject* canvas = nullptr;

    CounterWorld() {
        animation.attach(scene);
        scene.addSystem(ui);
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        std::ofstream(dir / "still.json") << R"({"length": 1, "curves": []})";
        std::ofstream(dir / "pulse.json") << R"({"parameters": [
            {"name": "Increment", "type": "Trigger"}, {"name": "Decrement", "type": "Trigger"}],
            "states": [{"name": "Idle", "clip": "still.json"}]})";
    }
    ~CounterWorld() {
        scene.removeSystem(ui);
        std::filesystem::remove_all(dir);
    }

    engine::GameObject& element(const char* name) {
        engine::GameObject& o = scene.createObject(name, canvas);
        engine::ScreenRect& r = o.addComponent<engine::ScreenRect>();
        r.sizeDelta = {600, 120};
        return o;
    }
    engine::TextLabel& label(const char* name) {
        engine::TextLabel& l = element(name).addComponent<engine::TextLabel>();
        l.fontSize = 96;
        return l;
    }
    engine::Animator& pulse(engine::GameObject& on) {
        engine::Animator& a = on.addComponent<engine::Animator>();
        std::string error;
        EXPECT_TRUE(a.controller.resolve(assets, "pulse.json", error)) << error;
        return a;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(kFrame);
    }
};

}  // namespace counter_test
