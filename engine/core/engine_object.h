#pragma once
// Common base of game objects and components: a handle that dies with the object and a
// unique instance id.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    Handle handle() const { return handle_; }
    uint64_t instanceId() const { return instanceId_; }
    // Name used in log lines that give this object as context.
    virtual std::string debugName() const = 0;

private:
    Handle handle_;
    uint64_t instanceId_;
};

}  // namespace engine
