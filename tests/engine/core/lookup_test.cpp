/*
 * These tests build a small hierarchy in a fresh scene each time, then check what searches and
 * transforms report about it. Lookups are compared by component address, first with everything
 * active and then with a middle object switched off. Transform tests set values on a parent and
 * read the results on a descendant, within small tolerances. Version counters are compared only as
 * greater or equal, so their actual values do not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

// Not an engine::Component itself, so a search for it has to reach the component through its
// second base class.
struct Listener {
    virtual ~Listener() = default;
    virtual void ping() = 0;
};
struct A : engine::Component, Listener {
    void ping() override {}
};
struct B : engine::Component {};

TEST(Lookup, ByTypeInterfaceParentAndChildrenInHierarchyOrder) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("root");
    engine::GameObject& c1 = scene.createObject("c1", &root);
    engine::GameObject& c11 = scene.createObject("c11", &c1);
    engine::GameObject& c2 = scene.createObject("c2", &root);
    // c1 gets no A and is the only holder of B, which makes it the gap that the searches below
    // have to pass through.
    A& a0 = root.addComponent<A>();
    A& a11 = c11.addComponent<A>();
    A& a2 = c2.addComponent<A>();
    B& b1 = c1.addComponent<B>();

    EXPECT_EQ(c11.getComponentInParent<B>(), &b1);
    // The search starts at the object itself, so c11's own A wins over the one on root.
    EXPECT_EQ(c11.getComponentInParent<A>(), &a11);
    EXPECT_EQ(root.getComponentInChildren<B>(), &b1);
    // Depth first order: c11 lies under c1, so a11 comes before a2 even though c2 is closer to the
    // root.
    EXPECT_EQ(root.getComponentsInChildren<Listener>(), (std::vector<Listener*>{&a0, &a11, &a2}));

    // Only c1 is switched off, yet c11 beneath it counts as inactive too. Passing true brings such
    // objects back into a search.
    c1.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<A>(), (std::vector<A*>{&a0, &a2}));
    EXPECT_EQ(root.getComponentsInChildren<A>(true), (std::vector<A*>{&a0, &a11, &a2}));
    EXPECT_EQ(c11.getComponentInParent<B>(), nullptr);
    EXPECT_EQ(c11.getComponentInParent<B>(true), &b1);

    std::vector<A*> all;
    scene.findAll(all, true);
    EXPECT_EQ(all.size(), 3u);
    // Lookup by name still finds an object whose parent is inactive.
    EXPECT_EQ(scene.find("c11"), &c11);
}

TEST(Transform, WorldAndLocalPlacementThroughParents) {
    engine::Scene scene;
    engine::GameObject& parent = scene.createObject("parent");
    engine::GameObject& child = scene.createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Forward of a 90 degree yaw is +X; the child sits 2 units (scaled) in front.
    EXPECT_NEAR(glm::distance(child.transform().position(), engine::Vec3(12, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(parent.transform().forward(), engine::Vec3(1, 0, 0)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(child.transform().lossyScale(), engine::Vec3(2)), 0, 1e-6f);

    // Taken before the parent moves, since the child's version must grow although only its
    // ancestor is touched.
    const uint64_t before = child.transform().version();
    parent.transform().translate({0, 1, 0});
    EXPECT_GT(child.transform().version(), before);
    EXPECT_NEAR(child.transform().position().y, 1, 1e-6f);

    // Keeping world placement across a re-parent, and keeping local placement.
    child.transform().setParent(nullptr, true);
    EXPECT_NEAR(glm::distance(child.transform().position(), engine::Vec3(12, 1, 0)), 0, 1e-5f);
    // Passing false keeps the local numbers, so the child jumps in the world: (12, 1, 0) doubled
    // is (24, 2, 0), the yaw turns that to (0, 2, -24), and adding the parent's (10, 1, 0) gives
    // (10, 3, -24).
    child.transform().setParent(&parent.transform(), false);
    EXPECT_NEAR(glm::distance(child.transform().localPosition(), engine::Vec3(12, 1, 0)), 0, 1e-5f);

    // The direction is given in world space, so the parent's 90 degree yaw must not show in the
    // result.
    child.transform().setForward({0, 0, -1});
    EXPECT_NEAR(glm::distance(child.transform().forward(), engine::Vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(child.transform().inverseTransformPoint(child.transform().position()),
                              engine::Vec3(0)),
                0, 1e-4f);
}

// Systems mirroring placements read versions only: each change of an ancestor must show, even
// when nothing read the descendant's placement in between.
TEST(Transform, VersionChangesWithEveryMoveOfAnAncestorUnread) {
    using Move = void (*)(engine::GameObject & top, engine::GameObject & middle, int i);
    const std::pair<const char*, Move> moves[] = {
        {"top moves",
         [](engine::GameObject& t, engine::GameObject&, int i) {
             t.transform().setLocalPosition({float(i), 0, 0});
         }},
        {"top turns",
         [](engine::GameObject& t, engine::GameObject&, int i) {
             t.transform().setEulerAngles({0, float(10 * i), 0});
         }},
        {"middle scales", [](engine::GameObject&, engine::GameObject& m,
                             int i) { m.transform().setLocalScale(engine::Vec3(float(i))); }},
        {"middle changes parent",
         [](engine::GameObject& t, engine::GameObject& m, int i) {
             // Odd moves detach middle and even ones put it back under top, so all three moves
             // really change the parent.
             m.transform().setParent(i % 2 ? nullptr : &t.transform());
         }},
    };
    for (const auto& [name, move] : moves) {
        engine::Scene scene;
        engine::GameObject& top = scene.createObject("top");
        engine::GameObject& middle = scene.createObject("middle", &top);
        engine::GameObject& leaf = scene.createObject("leaf", &middle);
        // Brings the leaf's placement up to date once. Inside the loop only versions are read, so
        // no read can hide a missed change.
        leaf.transform().position();
        uint64_t last = leaf.transform().version();
        for (int i = 1; i <= 3; ++i) {
            move(top, middle, i);
            const uint64_t now = leaf.transform().version();
            EXPECT_GT(now, last) << name << ", move " << i;
            last = now;
        }
        leaf.transform().position();
        EXPECT_EQ(leaf.transform().version(), last) << name << ": reading it changes nothing";
    }
}

TEST(Transform, ParentingIntoItsOwnChildIsRefused) {
    engine::Scene scene;
    engine::GameObject& a = scene.createObject("a");
    engine::GameObject& b = scene.createObject("b", &a);
    // b is already a child of a, so accepting this would close a loop. Both links must stay as
    // they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
