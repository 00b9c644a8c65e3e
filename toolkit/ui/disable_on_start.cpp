/*
 * Switches off the whole object, not just this component.
 */
#include "toolkit/ui/disable_on_start.h"

#include "engine/core/game_object.h"

namespace toolkit {

void DisableOnStart::onStart() {
    gameObject().setActive(false);
}

}  // namespace toolkit
