/*
 * Compares the component sets a scene keeps per kind with what a walk of its object tree finds.
 * Kinds opt in by calling keepInSet in their constructors; the helpers read a set in its own
 * order, collect the same kind from the tree, and compare the two sorted by address. Two tests
 * spell out exact lists for order, cascading callbacks and changes during a walk. The last one
 * makes random changes and compares three kinds after each change it carries out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace {

// The base constructor also runs for TrackedChild and Disabler, which is how both end up in the
// Tracked set without a keepInSet call of their own.
struct Tracked : engine::Component {
    Tracked() { keepInSet<Tracked>(); }
};
// A subtype is kept in its kind's set.
struct TrackedChild : Tracked {};
struct Other : engine::Component {
    Other() { keepInSet<Other>(); }
};
// Never calls keepInSet, so adding one must leave the other sets as they were.
struct Untracked : engine::Component {};
// Kept while on an object, live or not.
struct Registered : engine::Component {
    Registered() { keepInSet<Registered>(engine::SetMembership::WhileAttached); }
};

// Disables `victim` as it is enabled itself: the set changes inside a cascade of callbacks.
struct Disabler : Tracked {
    engine::Ref<Tracked> victim;
    // The test sets `victim` only after addComponent has returned, so an enable during the add
    // finds null and disables nothing. The next enable, after the root was switched off and on, is
    // the one that acts.
    void onEnable() override {
        if (Tracked* v = victim.get()) v->setEnabled(false);
    }
};

template <class Kind>
std::vector<Kind*> members(const engine::Scene& scene) {
    std::vector<Kind*> out;
    for (Kind* k : scene.componentSet<Kind>()) out.push_back(k);
    return out;
}

// What a walk of the tree finds (live, unless `everyAttached`), in no particular order.
template <class Kind>
std::vector<Kind*> walked(const engine::Scene& scene, bool everyAttached) {
    std::vector<Kind*> all;
    // Inactive ones are asked for too; the filter below then drops them unless the kind stays in
    // its set while attached.
    scene.findAll(all, true);
    if (!everyAttached) std::erase_if(all, [](Kind* k) { return !k->isActiveAndEnabled(); });
    std::sort(all.begin(), all.end());
    return all;
}

template <class Kind>
void expectExact(const engine::Scene& scene, const char* when, bool everyAttached = false) {
    std::vector<Kind*> kept = members<Kind>(scene);
    std::sort(kept.begin(), kept.end());
    // Sorting has put equal pointers side by side, so a component entered twice shows up here as a
    // neighbouring pair.
    EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end()) << when << ": twice";
    EXPECT_EQ(kept, walked<Kind>(scene, everyAttached)) << when;
}

TEST(ComponentSet, KeepsTheOrderComponentsBecameLiveAcrossTheFrameEnd) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("root");
    engine::GameObject& a = scene.createObject("a", &root);
    engine::GameObject& b = scene.createObject("b", &root);
    Tracked& ta = a.addComponent<Tracked>();
    TrackedChild& tb = b.addComponent<TrackedChild>();
    Tracked& tr = root.addComponent<Tracked>();
    root.addComponent<Untracked>();
    Other& other = b.addComponent<Other>();
    // Order of becoming live, not tree order: `tr` sits on the parent of the other two but was
    // added last.
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&ta, &tb, &tr}));
    EXPECT_EQ(members<Other>(scene), (std::vector<Other*>{&other}));

    ta.setEnabled(false);  // a hole until the frame ends
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&tb, &tr}));
    scene.frame(1.0f / 60.0f);
    ta.setEnabled(true);  // comes back last, not at its place in the tree
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&tb, &tr, &ta}));
    scene.frame(1.0f / 60.0f);
    // The same with the first member of the reordered set: {tb, tr, ta} loses `tb`, the frame
    // ends, and `tb` returns behind the others.
    tb.setEnabled(false);
    scene.frame(1.0f / 60.0f);
    tb.setEnabled(true);
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&tr, &ta, &tb}));
}

TEST(ComponentSet, StaysExactThroughCallbacksThatChangeIt) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("root");
    engine::GameObject& child = scene.createObject("child", &root);
    Tracked& victim = child.addComponent<Tracked>();
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&victim}));
    Disabler& disabler = child.addComponent<Disabler>();
    disabler.victim = &victim;
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&victim, &disabler}));
    root.setActive(false);
    EXPECT_TRUE(members<Tracked>(scene).empty());
    root.setActive(true);  // the disabler runs after the victim came back, and turns it off
    EXPECT_EQ(members<Tracked>(scene), (std::vector<Tracked*>{&disabler}));
    expectExact<Tracked>(scene, "cascade");

    // A walk skips members that leave during it and does not reach those that join.
    victim.setEnabled(true);
    // The set is now {disabler, victim}, as the victim came back last. At the disabler, the victim
    // ahead is switched off and a new Tracked joins behind, so the walk must end after one member.
    std::vector<Tracked*> seen;
    for (Tracked* t : scene.componentSet<Tracked>()) {
        seen.push_back(t);
        if (t == &disabler) victim.setEnabled(false);
        if (t == &disabler) child.addComponent<Tracked>();
    }
    EXPECT_EQ(seen, (std::vector<Tracked*>{&disabler}));
    expectExact<Tracked>(scene, "during a walk");
}

// Random toggles, re-parents, deactivations and destructions of objects and components, each
// checked against a walk of the tree, within frames and across their ends.
TEST(ComponentSet, MatchesAWalkOfTheTreeThroughRandomChanges) {
    engine::Scene scene;
    std::vector<engine::Ref<engine::GameObject>> objects;
    // A fixed start value makes every run take the same steps, so a failing step number can be
    // reproduced.
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken. `n` must not be 0; both pickers below return early on an
        // empty list.
        return (state >> 8) % n;
    };
    // Drops references to objects that are gone before picking, and gives null when none is left.
    auto any = [&]() -> engine::GameObject* {
        std::erase_if(objects, [](const auto& o) { return !o; });
        if (objects.empty()) return nullptr;
        return objects[next(uint32_t(objects.size()))].get();
    };
    auto anyComponent = [&](engine::GameObject& o) -> engine::Component* {
        std::vector<engine::Component*> left;
        // Components already marked as destroyed can still be listed here, and must not be picked
        // for another change.
        for (const auto& c : o.components())
            if (!c->isDestroyed()) left.push_back(c.get());
        return left.empty() ? nullptr : left[next(uint32_t(left.size()))];
    };
    for (int i = 0; i < 12; ++i) objects.emplace_back(&scene.createObject("seed"));

    const char* kSteps[] = {"create",  "add",           "add other", "add registered",
                            "toggle",  "activate",      "reparent",  "reparent to a root",
                            "destroy", "destroy later", "remove",    "remove later",
                            "frame"};
    for (int step = 0; step < 3000; ++step) {
        // The case numbers below are indexes into kSteps, with 12, the frame, as the default. A
        // new step needs its name and its case at the same position, or failures carry the wrong
        // label.
        const uint32_t kind = next(std::size(kSteps));
        engine::GameObject* o = any();
        // With no object left only creation can go on; other steps are skipped along with their
        // checks.
        if (!o && kind != 0) continue;
        switch (kind) {
            case 0: {
                // Two times in three the new object goes under an existing one, otherwise it
                // becomes a root.
                engine::GameObject* parent = next(3) ? any() : nullptr;
                engine::GameObject& made = scene.createObject("o", parent);
                made.addComponent<Tracked>();
                if (next(2)) made.addComponent<TrackedChild>().setEnabled(next(2));
                objects.emplace_back(&made);
                break;
            }
            case 1:
                o->addComponent<TrackedChild>();
                break;
            case 2:
                o->addComponent<Other>();
                break;
            case 3:
                o->addComponent<Registered>().setEnabled(next(2));
                break;
            case 4:
                if (engine::Component* c = anyComponent(*o)) c->setEnabled(!c->enabled());
                break;
            case 5:
                o->setActive(!o->activeSelf());
                break;
            case 6: {
                engine::GameObject* parent = any();
                bool cycle = false;
                // Climbs from the new parent to its root; meeting `o` on the way, or at once when
                // both picks are the same object, means the move would close a loop. `parent` is
                // not null here, since `o` itself is still in the list.
                for (engine::GameObject* p = parent; p; p = p->parent()) cycle |= p == o;
                if (!cycle) o->transform().setParent(&parent->transform(), next(2));
                break;
            }
            case 7:
                o->transform().setParent(nullptr, false);
                break;
            case 8:
                scene.destroyImmediate(*o);
                break;
            case 9:
                scene.destroy(*o);
                break;
            case 10:
                if (engine::Component* c = anyComponent(*o)) scene.destroyImmediate(*c);
                break;
            case 11:
                if (engine::Component* c = anyComponent(*o)) scene.destroy(*c);
                break;
            default:
                scene.frame(1.0f / 60.0f);
                break;
        }
        expectExact<Tracked>(scene, kSteps[kind]);
        expectExact<Other>(scene, kSteps[kind]);
        expectExact<Registered>(scene, kSteps[kind], true);
        // Stops at the first mismatch, as later steps would mostly repeat it.
        if (HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return;
        }
    }
    EXPECT_GT(scene.objectCount(), 0u);
}

}  // namespace
