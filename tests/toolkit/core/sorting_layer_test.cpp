/*
 * Checks that a SortingLayer component, when it wakes, copies its layer and order to the
 * MeshRenderer on the same object. The layer is given by name and becomes its position in the
 * engine's name list, which the fixture fills before each test and resets afterwards because it is
 * shared. Each test adds the component asleep, activates the object and then reads the renderer or
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_layers.h"
#include "toolkit/core/sorting_layer.h"

namespace {

class SortingLayerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::sortingLayerNames() = {"Default", "Ground", "Effects"}; }
    void TearDown() override { engine::sortingLayerNames() = {"Default"}; }

    // The sorting layer is added to an inactive object, so its fields are set before it wakes.
    toolkit::SortingLayer& addAsleep(engine::GameObject& o, std::string name, int order) {
        o.setActive(false);
        auto& s = o.addComponent<toolkit::SortingLayer>();
        s.SortingLayerName = std::move(name);
        s.SortingOrder = order;
        return s;
    }
    engine::Scene scene;
};

TEST_F(SortingLayerTest, AppliesNameAndOrderToTheMeshRendererOnCreation) {
    engine::GameObject& o = scene.createObject("o");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    addAsleep(o, "Effects", 7);
    o.setActive(true);
    // "Effects" is third in the list set by the fixture, so its index is 2.
    EXPECT_EQ(renderer.sortingLayer, 2);
    EXPECT_EQ(renderer.sortingOrder, 7);
}

TEST_F(SortingLayerTest, WithoutAMeshRendererItStopsWithAnErrorAndUnknownNamesFallBack) {
    engine::log::Capture capture;
    engine::GameObject& lonely = scene.createObject("lonely");
    addAsleep(lonely, "Effects", 1);
    lonely.setActive(true);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1u);

    engine::GameObject& o = scene.createObject("o");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    // Starts at 1 so that the fallback to layer 0 shows as a change.
    renderer.sortingLayer = 1;
    addAsleep(o, "Nowhere", 3);
    o.setActive(true);
    EXPECT_EQ(renderer.sortingLayer, 0);
    EXPECT_EQ(renderer.sortingOrder, 3);
    // The capture also covers the lonely object, so the single warning belongs to the unknown
    // name; the order is still applied.
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 1u);
}

}  // namespace
