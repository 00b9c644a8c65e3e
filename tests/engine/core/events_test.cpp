#include <gtest/gtest.h>

#include <functional>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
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

TEST(Events, PersistentCallThatWiresAnotherStillReadsItsMethodName) {
    struct Wirer : engine::Component {
        engine::Event<>* event = nullptr;
        std::vector<std::string> heard;
        bool invoke(std::string_view method) override {
            for (int i = 0; i < 8; ++i) event->addPersistent({this, "Wire"});
            heard.emplace_back(method);  // the name lives in the event's list of calls
            return true;
        }
    };
    engine::Scene scene;
    Wirer& w = scene.createObject("w").addComponent<Wirer>();
    engine::Event<> e;
    w.event = &e;
    e.addPersistent({&w, "Wire"});
    e.invoke();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"Wire"}));
    EXPECT_EQ(e.listenerCount(), 9u);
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

void addTo(engine::Event<>& e, std::function<void()> f) {
    e.addListener(std::move(f));
}
void addTo(engine::Callback<>& c, std::function<void()> f) {
    c.add(std::move(f));
}

// The listener captures two references: small enough to be stored inside the list itself, so a
// list that moved its storage while the listener ran would leave the captures behind.
template <class List>
void expectCapturesOutliveAddingListeners() {
    List list;
    int calls = 0;
    addTo(list, [&list, &calls] {
        for (int i = 0; i < 8; ++i) addTo(list, [] {});
        ++calls;
    });
    list.invoke();
    list.invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Events, ListenerThatAddsListenersStillReachesItsCaptures) {
    expectCapturesOutliveAddingListeners<engine::Event<>>();
    expectCapturesOutliveAddingListeners<engine::Callback<>>();
}

TEST(Callbacks, CallbackAddedDuringAnInvokeRunsFromTheNextOneAndCanBeRemovedFirst) {
    engine::Callback<> cb;
    std::vector<int> calls;
    engine::CallbackId kept = 0, dropped = 0;
    cb.add([&] {
        calls.push_back(1);
        if (kept) return;
        kept = cb.add([&] { calls.push_back(2); });
        dropped = cb.add([&] { calls.push_back(3); });
        EXPECT_EQ(cb.size(), 3u);
        EXPECT_TRUE(cb.remove(dropped));
    });
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(cb.size(), 2u);
    EXPECT_FALSE(cb.remove(dropped));

    calls.clear();
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Callbacks, ClearDuringAnInvokeStopsTheRestAndDropsTheAdded) {
    engine::Callback<> cb;
    std::vector<int> calls;
    cb.add([&] {
        calls.push_back(1);
        cb.add([&] { calls.push_back(9); });
        cb.clear();
        EXPECT_TRUE(cb.empty());
        calls.push_back(2);  // its captures are still there
    });
    cb.add([&] { calls.push_back(3); });
    cb.invoke();
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    cb.add([&] { calls.push_back(4); });
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
}

}  // namespace
