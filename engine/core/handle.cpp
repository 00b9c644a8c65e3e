#include "engine/core/handle.h"

#include "engine/core/slot_map.h"

namespace engine::handles {
namespace {

// Process-wide on purpose: a handle names one object among every scene's, and never repeats.
// Never destroyed: objects held by other statics may die after it would.
SlotMap<EngineObject*, Handle>& table() {
    static auto* t = new SlotMap<EngineObject*, Handle>;
    return *t;
}

}  // namespace

Handle add(EngineObject* target) {
    return table().insert(target);
}

void remove(Handle handle) {
    table().erase(handle);
}

EngineObject* resolve(Handle handle) {
    EngineObject* const* target = table().find(handle);
    return target ? *target : nullptr;
}

size_t liveCount() {
    return table().size();
}

}  // namespace engine::handles
