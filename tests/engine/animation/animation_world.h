#pragma once
// A scene with an animation system, a content folder of its own for controllers and clips, and
// the small components the animation tests animate and receive events on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace animation_test {

inline constexpr float kFrame = 1.0f / 60.0f;

enum class Mode { Calm, Angry };
inline std::span<const std::string_view> enumNames(Mode) {
    static constexpr std::string_view kNames[] = {"Calm", "Angry"};
    return kNames;
}

// Fields of every kind a clip may or may not animate.
struct Tint : engine::Component {
    engine::Color color{1.0f};
    float intensity = 0;
    double weight = 0;
    int level = 0;
    bool lit = false;
    engine::Vec3 offset{0.0f};
    std::string label;
    Mode mode = Mode::Calm;
    float hidden_ = 0;  // declared through a copy, as code with a setter would
    struct Glow {
        float radius = 0;
        void visitFields(engine::FieldVisitor& v) { engine::visit(v, "radius", radius); }
    } glow;

    void visitFields(engine::FieldVisitor& v) override {
        engine::visit(v, "color", color);
        engine::visit(v, "intensity", intensity);
        engine::visit(v, "weight", weight);
        engine::visit(v, "level", level);
        engine::visit(v, "lit", lit);
        engine::visit(v, "offset", offset);
        engine::visit(v, "label", label);
        engine::visit(v, "mode", mode);
        float copy = hidden_;
        engine::visit(v, "copied", copy);
        hidden_ = copy;
        engine::visit(v, "glow", glow);
    }
};

// Receives animation events and notes the frame each came in.
struct Footsteps : engine::Component {
    std::vector<int> right;
    std::vector<int> left;
    bool invoke(std::string_view method) override {
        if (method == "FootR") {
            right.push_back(time().frameCount);
        } else if (method == "FootL") {
            left.push_back(time().frameCount);
        } else {
            return false;
        }
        return true;
    }
};

inline void registerTestTypes() {
    static const bool done = [] {
        engine::registerAnimationTypes();
        engine::componentTypes().add<Tint>("Tint");
        engine::componentTypes().add<Footsteps>("Footsteps");
        return true;
    }();
    (void)done;
}

inline std::filesystem::path testFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("deflect_animation_") + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}

// Declared in this order so the system outlives the scene's animators.
struct AnimationWorld {
    std::filesystem::path dir = testFolder();
    engine::Assets assets{dir};
    engine::AnimationSystem system;
    engine::Scene scene{&assets};

    AnimationWorld() {
        registerTestTypes();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        system.attach(scene);
    }
    ~AnimationWorld() { std::filesystem::remove_all(dir); }

    void write(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << json;
    }

    engine::Animator& addAnimator(engine::GameObject& object, const std::string& controllerPath) {
        auto animator = std::make_unique<engine::Animator>();
        std::string error;
        EXPECT_TRUE(animator->controller.resolve(assets, controllerPath, error)) << error;
        return static_cast<engine::Animator&>(object.addComponent(std::move(animator)));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) scene.frame(kFrame);
    }
    // Runs frames until `done` holds after one, at most `limit`; the frame it held in, or -1.
    template <class Done>
    int frameWhen(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            scene.frame(kFrame);
            if (done()) return scene.time().frameCount;
        }
        return -1;
    }
};

// A clip holding one value: "path" at `value` for its whole second.
inline std::string constantClip(const std::string& path, float value) {
    const std::string v = std::to_string(value);
    return R"({"length": 1, "curves": [{"path": ")" + path +
           R"(", "keys": [{"time": 0, "value": )" + v + R"(}, {"time": 1, "value": )" + v + "}]}]}";
}

}  // namespace animation_test
