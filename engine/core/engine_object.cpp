/*
 * Ties each object's handle to its lifetime and numbers objects from 1.
 */
#include "engine/core/engine_object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

EngineObject::EngineObject() : handle_(handles::add(this)), instanceId_(nextInstanceId++) {}

EngineObject::~EngineObject() {
    handles::remove(handle_);
}

}  // namespace engine
