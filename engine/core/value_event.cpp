/*
 * Delivers one wired call, value first: a target that takes arguments is offered it, and the plain
 * call of that name is the fallback.
 */
#include "engine/core/value_event.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

bool invokeWithArgument(const PersistentCall& call, const CallArgument& argument) {
    Component* target = call.target.get();
    if (!target) return false;
    if (auto* takes = dynamic_cast<TakesArguments*>(target);
        takes && takes->invokeWith(call.method, argument))
        return true;
    // Also reached when invokeWith refused the argument.
    if (target->invoke(call.method)) return true;
    log::warning("No method " + call.method + " to call on " + target->debugName());
    return false;
}

}  // namespace engine
