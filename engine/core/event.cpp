/*
 * Carries out calls wired in data, resolving the target each time: a dead target is skipped
 * silently, while a method the target does not know logs a warning.
 */
#include "engine/core/event.h"

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

void PersistentCall::visitFields(FieldVisitor& v) {
    visit(v, "target", target);
    visit(v, "method", method);
}

bool invokePersistent(const PersistentCall& call) {
    Component* target = call.target.get();
    if (!target) return false;
    if (target->invoke(call.method)) return true;
    log::warning("No method " + call.method + " to call on " + target->debugName());
    return false;
}

}  // namespace engine
