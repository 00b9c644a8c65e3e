/*
 * Wires one ValueEvent<float> both to components by method name and to a listener tied to an owner
 * object, then checks who hears the value. A target that takes arguments receives the float, a
 * plain one is called by name alone. The second half destroys an owner and adds an unknown method,
 * to show that neither stops the remaining calls.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/value_event.h"

namespace engine {
namespace {

struct Plain final : Component {
    int calls = 0;
    bool invoke(std::string_view method) override {
        if (method != "Ping") return false;
        ++calls;
        return true;
    }
};

struct Takes final : Component, TakesArguments {
    std::vector<float> values;
    bool invokeWith(std::string_view method, const CallArgument& argument) override {
        // get_if gives null when the argument holds another type, so a wrong type is refused just
        // like an unknown name.
        const float* f = std::get_if<float>(&argument);
        if (method != "Set" || !f) return false;
        values.push_back(*f);
        return true;
    }
};

TEST(ValueEvent, PassesItsValueToWiredCallsThatTakeItAndCallsTheOthersPlainly) {
    Scene scene;
    GameObject& o = scene.createObject("Target");
    GameObject& other = scene.createObject("Other");
    Takes& takes = other.addComponent<Takes>();
    Plain& plain = o.addComponent<Plain>();
    ValueEvent<float> changed;
    changed.addPersistent({&takes, "Set"});
    changed.addPersistent({&plain, "Ping"});
    std::vector<float> heard;
    changed.addListener(other, [&](float v) { heard.push_back(v); });
    changed.invoke(0.5f);
    EXPECT_EQ(takes.values, (std::vector<float>{0.5f}));
    EXPECT_EQ(plain.calls, 1);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));

    // A gone target is skipped quietly, a method nobody has is said, and the others still run.
    log::Capture capture;
    changed.addPersistent({&plain, "Missing"});
    // This object carries Takes and also owns the listener, so one call ends both receivers.
    // `takes` must not be read after it.
    scene.destroyImmediate(other);
    changed.invoke(1.0f);
    EXPECT_EQ(heard.size(), 1u) << "the listener went with its owner";
    EXPECT_EQ(plain.calls, 2);
    EXPECT_EQ(capture.count(log::Level::Warning), 1u);
}

}  // namespace
}  // namespace engine
