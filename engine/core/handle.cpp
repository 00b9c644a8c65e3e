#include "engine/core/handle.h"

#include <vector>

namespace engine::handles {
namespace {

struct Slot {
    EngineObject* target = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Never destroyed: objects held by other statics (cached templates) may die after it would.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

Handle add(EngineObject* target) {
    Table& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].target = target;
    ++t.live;
    return {index, t.slots[index].generation};
}

void remove(Handle handle) {
    Table& t = table();
    if (!handle || handle.index >= t.slots.size()) return;
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.target = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(handle.index);
    --t.live;
}

EngineObject* resolve(Handle handle) {
    Table& t = table();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

size_t liveCount() {
    return table().live;
}

}  // namespace engine::handles
