/*
 * Exercises the two listener lists, Event and Callback, whose listeners are tied to an owner in
 * the scene and stop being called once that owner is destroyed. The tests add, remove and clear
 * listeners while an invoke is running, destroy owners before and during one, and check that dead
 * listeners neither pile up nor cost heap allocations. Behaviour that both lists share is written
 * once as a template over the list type, which reaches them through the addTo and countOf
 * overloads. Persistent calls, which name a method on a component, exist on Event and are tested
 * there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/alloc_counter.h"

namespace {

// Listeners belong to an object of the scene that lives as long as the test.
class Events : public ::testing::Test {
protected:
    // Must stay declared before owner, whose initializer already uses the scene; members are
    // initialized in declaration order.
    engine::Scene scene;
    engine::GameObject& owner = scene.createObject("owner");
};
using Callbacks = Events;

// The overloads of addTo and countOf give both lists one spelling, so that a template can take
// either type. Callback returns an id from add, which is dropped here; tests that remove listeners
// call add directly.
void addTo(engine::Event<>& e, const engine::EngineObject& owner, std::function<void()> f) {
    e.addListener(owner, std::move(f));
}
void addTo(engine::Callback<>& c, const engine::EngineObject& owner, std::function<void()> f) {
    c.add(owner, std::move(f));
}
size_t countOf(const engine::Event<>& e) {
    return e.listenerCount();
}
size_t countOf(const engine::Callback<>& c) {
    return c.size();
}

// Its listener writes into the component itself: called once the component is gone, it would
// touch freed memory, which the sanitizer build reports.
struct Subscriber : engine::Component {
    int heard = 0;
    // Points at a counter outside the component, so a test can still read the number of calls
    // after the subscriber has been destroyed.
    int* total = nullptr;
    std::function<void()> listener() {
        return [this] {
            ++heard;
            ++*total;
        };
    }
};

Subscriber& addSubscriber(engine::Scene& scene, int& total) {
    Subscriber& s = scene.createObject("subscriber").addComponent<Subscriber>();
    s.total = &total;
    return s;
}

TEST_F(Events, ListenersRunInTheOrderAdded) {
    engine::Event<int> e;
    std::vector<int> calls;
    e.addListener(owner, [&](int v) { calls.push_back(v * 10 + 1); });
    e.addListener(owner, [&](int v) { calls.push_back(v * 10 + 2); });
    // Each listener appends the value times ten plus its own number, so 3 gives 31 from the first
    // and 32 from the second.
    e.invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{31, 32}));
}

TEST_F(Events, ListenerAddedDuringAnInvokeWaitsForTheNextOne) {
    engine::Event<> e;
    int late = 0;
    // Every invoke adds one more inner listener. The first invoke only adds one; the second runs
    // that one and adds another that has yet to run, so late is 1 and not 2.
    e.addListener(owner, [&] { e.addListener(owner, [&] { ++late; }); });
    e.invoke();
    EXPECT_EQ(late, 0);
    e.invoke();
    EXPECT_EQ(late, 1);
}

TEST_F(Events, PersistentCallsReachNamedMethodsAndSkipDeadTargets) {
    struct Button : engine::Component {
        int presses = 0;
        bool invoke(std::string_view method) override {
            if (method != "Press") return false;
            ++presses;
            return true;
        }
    };
    Button& b = scene.createObject("b").addComponent<Button>();
    engine::Event<> e;
    e.addPersistent({&b, "Press"});
    e.addPersistent({&b, "Missing"});
    // Must exist before the invoke to see its warnings. The one expected comes from "Missing", for
    // which Button::invoke returns false.
    engine::log::Capture capture;
    e.invoke();
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
    // A call whose method was not found still counts, since the count depends on the target being
    // alive. Once b is destroyed it falls to 0, while the stored calls remain.
    EXPECT_EQ(e.listenerCount(), 2u);
    scene.destroyImmediate(b.gameObject());
    EXPECT_EQ(e.listenerCount(), 0u);
    e.invoke();  // the target is gone: nothing is called
    EXPECT_EQ(e.persistentCalls().size(), 2u) << "the calls are data: they stay in the list";
}

TEST_F(Events, PersistentCallThatWiresAnotherStillReadsItsMethodName) {
    struct Wirer : engine::Component {
        engine::Event<>* event = nullptr;
        std::vector<std::string> heard;
        bool invoke(std::string_view method) override {
            // Eight additions are meant to make the list of calls grow while one of its entries is
            // running, so a name viewed in the old storage would dangle by the next line.
            for (int i = 0; i < 8; ++i) event->addPersistent({this, "Wire"});
            heard.emplace_back(method);  // the name lives in the event's list of calls
            return true;
        }
    };
    Wirer& w = scene.createObject("w").addComponent<Wirer>();
    engine::Event<> e;
    w.event = &e;
    e.addPersistent({&w, "Wire"});
    e.invoke();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"Wire"}));
    // The first call plus the eight it added. The added ones did not run in this invoke, or "Wire"
    // would have been heard more than once.
    EXPECT_EQ(e.listenerCount(), 9u);
}

TEST_F(Callbacks, RemoveDuringInvokeIsSafeAndKeepsTheOrder) {
    engine::Callback<> cb;
    std::vector<int> calls;
    // Captured by reference because the id is known only after the first listener, which removes
    // it, has been added.
    engine::CallbackId second = 0;
    cb.add(owner, [&] {
        calls.push_back(1);
        cb.remove(second);
    });
    second = cb.add(owner, [&] { calls.push_back(2); });
    cb.add(owner, [&] { calls.push_back(3); });
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    engine::CallbackId self = 0;
    engine::Callback<> selfRemoving;
    self = selfRemoving.add(owner, [&] {
        calls.push_back(1);
        selfRemoving.remove(self);
    });
    selfRemoving.add(owner, [&] { calls.push_back(2); });
    selfRemoving.invoke();
    selfRemoving.invoke();
    // The first invoke gives 1 and 2: removing itself does not make the list skip the listener
    // after it. The second gives only 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// The listener captures two references: small enough to be stored inside the list itself, so a
// list that moved its storage while the listener ran would leave the captures behind.
template <class List>
void expectCapturesOutliveAddingListeners(const engine::EngineObject& owner) {
    List list;
    int calls = 0;
    addTo(list, owner, [&list, &calls, &owner] {
        // Grows the list from inside its own listener; the increment after the loop then reads a
        // capture, which fails if the captures moved or were freed.
        for (int i = 0; i < 8; ++i) addTo(list, owner, [] {});
        ++calls;
    });
    list.invoke();
    list.invoke();
    EXPECT_EQ(calls, 2);
}

TEST_F(Events, ListenerThatAddsListenersStillReachesItsCaptures) {
    expectCapturesOutliveAddingListeners<engine::Event<>>(owner);
    expectCapturesOutliveAddingListeners<engine::Callback<>>(owner);
}

TEST_F(Callbacks, CallbackAddedDuringAnInvokeRunsFromTheNextOneAndCanBeRemovedFirst) {
    engine::Callback<> cb;
    std::vector<int> calls;
    engine::CallbackId kept = 0, dropped = 0;
    cb.add(owner, [&] {
        calls.push_back(1);
        // Zero stands for nothing added yet, so the guard relies on add returning a nonzero id. It
        // keeps the second invoke from adding the pair again.
        if (kept) return;
        kept = cb.add(owner, [&] { calls.push_back(2); });
        dropped = cb.add(owner, [&] { calls.push_back(3); });
        // Additions made during an invoke count at once: one running and two waiting make 3.
        // Removing a waiting one leaves 2, and it never runs.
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

TEST_F(Callbacks, ClearDuringAnInvokeStopsTheRestAndDropsTheAdded) {
    engine::Callback<> cb;
    std::vector<int> calls;
    cb.add(owner, [&] {
        calls.push_back(1);
        cb.add(owner, [&] { calls.push_back(9); });
        cb.clear();
        // The list reads as empty straight after clear, even though one of its listeners is still
        // executing.
        EXPECT_TRUE(cb.empty());
        calls.push_back(2);  // its captures are still there
    });
    cb.add(owner, [&] { calls.push_back(3); });
    cb.invoke();
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // A cleared list remains usable: the new listener runs in the next invoke and adds the 4.
    cb.add(owner, [&] { calls.push_back(4); });
    cb.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
}

// A subscriber that goes the usual ways, then the list is invoked again.
struct Death {
    const char* how;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*destroy)(engine::Scene&, Subscriber&);
    bool deferred;  // the subscriber stays, and listens, until the end of the frame
};
const Death kDeaths[] = {
    {"its object, at the end of the frame",
     [](engine::Scene& scene, Subscriber& s) { scene.destroy(s.gameObject()); }, true},
    {"itself, at the end of the frame",
     [](engine::Scene& scene, Subscriber& s) { scene.destroy(s); }, true},
    {"its object, now",
     [](engine::Scene& scene, Subscriber& s) { scene.destroyImmediate(s.gameObject()); }, false},
    {"itself, now", [](engine::Scene& scene, Subscriber& s) { scene.destroyImmediate(s); }, false},
};

// Runs one list type through one way of dying, with a keeper's listener beside the subscriber's to
// show that the rest of the list goes on working.
template <class List>
void expectDeadSubscribersAreNotCalled(engine::Scene& scene, const engine::EngineObject& keeper,
                                       const Death& death) {
    SCOPED_TRACE(death.how);
    List list;
    int kept = 0, total = 0;
    addTo(list, keeper, [&kept] { ++kept; });
    Subscriber& s = addSubscriber(scene, total);
    addTo(list, s, s.listener());
    list.invoke();
    EXPECT_EQ(total, 1);

    death.destroy(scene, s);
    list.invoke();
    // After a deferred destroy the subscriber is still alive and hears this second invoke, giving
    // 2. After an immediate one the total stays at 1.
    EXPECT_EQ(total, death.deferred ? 2 : 1);
    // Carries out the deferred destructions; from here on all four cases must behave alike.
    scene.frame(1.0f / 60.0f);
    EXPECT_EQ(countOf(list), 1u) << "only the keeper's listener lives";
    list.invoke();
    list.invoke();
    EXPECT_EQ(total, death.deferred ? 2 : 1);
    // The list was invoked four times: once before the destruction, once right after it and twice
    // after the frame.
    EXPECT_EQ(kept, 4);
}

TEST_F(Events, ADestroyedSubscriberIsNeverCalledAgain) {
    for (const Death& death : kDeaths) {
        expectDeadSubscribersAreNotCalled<engine::Event<>>(scene, owner, death);
        expectDeadSubscribersAreNotCalled<engine::Callback<>>(scene, owner, death);
    }
}

// An earlier listener destroys its own owner and the owner of a later one; it still reaches its
// captures, the later one is skipped, the last one runs.
template <class List>
void expectOwnersKilledDuringAnInvokeAreSkipped(engine::Scene& scene,
                                                const engine::EngineObject& keeper) {
    List list;
    std::vector<int> calls;
    int total = 0;
    engine::GameObject& killer = scene.createObject("killer");
    Subscriber& victim = addSubscriber(scene, total);
    addTo(list, killer, [&scene, &killer, &victim, &calls] {
        // The victim goes first, then the owner of the very listener that is running. The
        // push_back afterwards uses a capture, so the function object has to survive until it
        // returns.
        scene.destroyImmediate(victim.gameObject());
        scene.destroyImmediate(killer);
        calls.push_back(1);
    });
    addTo(list, victim, victim.listener());
    addTo(list, keeper, [&calls] { calls.push_back(3); });
    list.invoke();
    list.invoke();
    // The first invoke gives 1 and 3, the second only 3, because the killer's listener died with
    // its owner.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(countOf(list), 1u);
}

TEST_F(Events, AnOwnerDestroyedByAnEarlierListenerOfTheSameInvokeIsNotCalled) {
    expectOwnersKilledDuringAnInvokeAreSkipped<engine::Event<>>(scene, owner);
    expectOwnersKilledDuringAnInvokeAreSkipped<engine::Callback<>>(scene, owner);
}

TEST_F(Callbacks, RemovingTheListenerOfADeadOwnerFindsNothingToRemove) {
    engine::Callback<> cb;
    engine::GameObject& o = scene.createObject("o");
    const engine::CallbackId id = cb.add(o, [] {});
    scene.destroyImmediate(o);
    // The listener went with its owner, so a late remove with the old id is harmless and reports
    // false.
    EXPECT_FALSE(cb.remove(id));
    EXPECT_TRUE(cb.empty());
}

// Short-lived subscribers (menus, counters, pooled coins) on a long-lived list: whether or not
// the list is invoked meanwhile, what they leave behind stays bounded.
template <class List>
void expectPassingSubscribersLeaveNothingBehind(engine::Scene& scene,
                                                const engine::EngineObject& keeper,
                                                int invokeEvery) {
    SCOPED_TRACE(invokeEvery);
    List list;
    addTo(list, keeper, [] {});
    const size_t before = countOf(list);
    const auto token = std::make_shared<int>(0);  // every listener the list holds has a copy
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject& passing = scene.createObject("passing");
        addTo(list, passing, [token] { ++*token; });
        // Testing invokeEvery first avoids a remainder by zero and makes 0 mean that the list is
        // not invoked during the loop.
        if (invokeEvery && i % invokeEvery == 0) list.invoke();
        // Alternates between both ways of dying; either way the subscriber is gone before the next
        // one is created.
        if (i % 2) {
            scene.destroyImmediate(passing);
        } else {
            scene.destroy(passing);
            scene.frame(1.0f / 60.0f);
        }
    }
    EXPECT_EQ(countOf(list), before);
    // The local token counts as one, so at most 63 copies may remain in the list, out of 10000
    // added.
    EXPECT_LE(token.use_count(), 64) << "the listeners of dead owners are dropped as it grows";
    list.invoke();
    EXPECT_EQ(token.use_count(), 1) << "an invoke drops them all";
    // Only the newest subscriber is alive at each invoke, so the token rises by one per invoke.
    // With 7 that is i = 0, 7, ... 9996, or 10006 / 7 = 1429 rounded down.
    EXPECT_EQ(*token, invokeEvery ? (10000 + invokeEvery - 1) / invokeEvery : 0);
}

TEST_F(Events, TenThousandSubscribersThatComeAndGoLeaveTheCountWhereItWas) {
    for (int invokeEvery : {0, 7}) {
        expectPassingSubscribersLeaveNothingBehind<engine::Event<>>(scene, owner, invokeEvery);
        expectPassingSubscribersLeaveNothingBehind<engine::Callback<>>(scene, owner, invokeEvery);
    }
}

TEST_F(Events, InvokingTakesNothingFromTheHeapEvenWhenItDropsTheDead) {
    struct Button : engine::Component {
        int presses = 0;
        bool invoke(std::string_view) override {
            ++presses;
            return true;
        }
    };
    engine::Event<int> e;
    engine::Callback<int> cb;
    int sum = 0;
    std::vector<engine::GameObject*> subscribers;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& o = scene.createObject("subscriber");
        e.addListener(o, [&sum](int v) { sum += v; });
        cb.add(o, [&sum](int v) { sum += v; });
        subscribers.push_back(&o);
    }
    e.addPersistent({&owner.addComponent<Button>(), "Press"});
    e.invoke(1);
    cb.invoke(1);
    for (size_t i = 0; i < subscribers.size(); i += 2) scene.destroyImmediate(*subscribers[i]);
    // Opened after the owners died but before the next invoke, so the measured rounds include the
    // one that first meets the dead listeners.
    testing_support::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        e.invoke(1);
        cb.invoke(1);
    }
    EXPECT_EQ(scope.count(), 0u);
    // The first round adds 8 from each list, 16 in all. With four owners left, each of the 100
    // measured rounds adds 4 + 4, for a total of 816.
    EXPECT_EQ(sum, 16 + 100 * 8);
    // Four surviving listeners and the persistent call on the button.
    EXPECT_EQ(e.listenerCount(), 5u);
}

}  // namespace
