#pragma once
// Generation-checked handles: a handle to an engine object that has died resolves to null.
#include <cstddef>
#include <cstdint>

namespace engine {

class EngineObject;

struct Handle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// The process-wide table of live engine objects. The engine runs on one thread.
namespace handles {
Handle add(EngineObject* target);
void remove(Handle handle);
EngineObject* resolve(Handle handle);
size_t liveCount();
}  // namespace handles

}  // namespace engine
