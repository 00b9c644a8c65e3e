/*
 * Writes small JSON files to the test temp folder and loads them: a layer's index is its place in
 * the list, an unknown name gives -1, and a rejected file logs one error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/sorting_layers.h"

namespace {

TEST(SortingLayers, LoadsNamesInDrawOrderAndKeepsTheTableOnABadFile) {
    const std::string file = ::testing::TempDir() + "sorting_layers.json";
    std::ofstream(file) << R"({"sortingLayers": ["Default", "Ground", "Effects"]})";
    ASSERT_TRUE(engine::loadSortingLayers(file));
    EXPECT_EQ(engine::sortingLayerIndex("Effects"), 2);
    EXPECT_EQ(engine::sortingLayerIndex("Nowhere"), -1);

    for (const char* bad : {R"({"sortingLayers": []})", R"({"sortingLayers": [1]})",
                            R"({"layers": ["Default"]})", "{"}) {
        std::ofstream(file) << bad;
        engine::log::Capture capture;
        EXPECT_FALSE(engine::loadSortingLayers(file)) << bad;
        EXPECT_EQ(capture.count(engine::log::Level::Error), 1u) << bad;
        EXPECT_EQ(engine::sortingLayerIndex("Effects"), 2) << bad;
    }
    // The table outlives this test, so the three layers are replaced before other tests read it.
    engine::sortingLayerNames() = {"Default"};
}

}  // namespace
