/*
 * Checks that ids into engine::SlotMap stay honest while values come and go. A slot's index is
 * handed out again after an erase, yet the old id must not find the new value, so an id is more
 * than its index. The first test follows one slot through erase and reuse, the second changes the
 * map from inside its own forEach.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/slot_map.h"

namespace {

TEST(SlotMap, AnIdKeptPastItsValueFindsNothingEvenWhenTheSlotIsReused) {
    engine::SlotMap<std::shared_ptr<int>> map;
    auto value = std::make_shared<int>(1);
    const engine::SlotId first = map.insert(value);
    const engine::SlotId second = map.insert(std::make_shared<int>(2));
    EXPECT_TRUE(first && second);
    EXPECT_EQ(**map.find(first), 1);

    EXPECT_TRUE(map.erase(first));
    EXPECT_EQ(value.use_count(), 1) << "the value goes with its slot, not with the map";
    EXPECT_FALSE(map.erase(first));
    const engine::SlotId reused = map.insert(std::make_shared<int>(3));
    EXPECT_EQ(reused.index, first.index);
    EXPECT_EQ(map.find(first), nullptr);
    EXPECT_EQ(**map.find(reused), 3);
    EXPECT_EQ(map.size(), 2u);

    const engine::SlotId null{}, beyond{99, 1}, neverUsed{0, 1};
    EXPECT_FALSE(null);
    for (engine::SlotId id : {null, beyond, neverUsed}) EXPECT_EQ(map.find(id), nullptr);
}

TEST(SlotMap, ForEachVisitsLiveSlotsInIndexOrderAndThoseFilledAfterItsPlace) {
    engine::SlotMap<int> map;
    std::vector<engine::SlotId> ids;
    for (int v = 1; v <= 4; ++v) ids.push_back(map.insert(v));
    // Leaves 1, 3 and 4 live, with a hole at the second place for the insert of 5 to fill.
    map.erase(ids[1]);
    std::vector<int> seen;
    map.forEach([&](uint32_t, int& v) {
        seen.push_back(v);
        if (v == 3) map.insert(5);  // reuses the freed slot, already passed
        if (v == 4) map.insert(6);  // a new slot at the end, still ahead
    });
    // 5 is missing because its slot lay behind the walk, but it still counts: 4 - 1 + 2 = 5
    // values.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(map.size(), 5u);
}

}  // namespace
