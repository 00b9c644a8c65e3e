#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

TEST(Events, ListenersRunInTheOrderAdded) {
    engine::Event<int> e;
    std::vector<int> calls;
    e.addListener([&](int v) { calls.push_back(v * 10 + 1); });
    e.addListener([&](int v) { calls.push_back(v * 10 + 2); });
    e.invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{31, 32}));
}

TEST(Events, ListenerAddedDuringAnInvokeWaitsForTheNextOne) {
    engine::Event<> e;
    int late = 0;
    e.addListener([&] { e.addListener([&] { ++late; }); });
    e.invoke();
    EXPECT_EQ(late, 0);
    e.invoke();
    EXPECT_EQ(late, 1);
}

TEST(Events, PersistentCallsReachNamedMethodsAndSkipDeadTargets) {
    struct Button : engine::Component {
        int presses = 0;
        bool invoke(std::string_view method) override {
            if (method != "Press") return false;
            ++presses;
            return true;
        }
    };
    engine::Scene scene;
    Button& b = scene.createObject("b").addComponent<Button>();
    engine::Event<> e;
    e.addPersistent({&b, "Press"});
    e.addPersistent({&b, "Missing"});
    engine::log::Capture capture;
    e.invoke();
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
    scene.destroyImmediate(b.gameObject());
    e.invoke();  // the target is gone: nothing is called
}

TEST(Callbacks, RemoveDuringInvokeIsSafeAndKeepsTheOrder) {
    engine::Callback<> cb;
    std::vector<int> calls;
    engine::CallbackId second = 0;
    cb.add([&] {
        calls.push_back(1);
        cb.remove(second);
    });
    second = cb.add([&] { calls.push_back(2); });
    cb.add([&] { calls.push_back(3); });
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    engine::CallbackId self = 0;
    engine::Callback<> selfRemoving;
    self = selfRemoving.add([&] {
        calls.push_back(1);
        selfRemoving.remove(self);
    });
    selfRemoving.add([&] { calls.push_back(2); });
    selfRemoving.invoke();
    selfRemoving.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
