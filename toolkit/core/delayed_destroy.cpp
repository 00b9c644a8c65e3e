/*
 * Counts a lifetime down on each update and hands the object to PoolsManager once none is left;
 * both the first start and every take from a pool reload the countdown from `delay`.
 */
#include "toolkit/core/delayed_destroy.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/core/pools_manager.h"

namespace toolkit {

void DelayedDestroy::OnReset() {
    remainingDelay = delay;
}

void DelayedDestroy::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "delay", delay);
    engine::visit(v, "unscaledTime", unscaledTime);
    engine::visit(v, "remainingDelay", remainingDelay, engine::kFieldRuntime);
}

void DelayedDestroy::onStart() {
    remainingDelay = delay;
}

void DelayedDestroy::update() {
    if (gameObject().isPendingDestroy()) return;
    remainingDelay -= unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
    // A `delay` of 0 releases the object on its first update.
    if (remainingDelay <= 0) PoolsManager::ReleaseObject(gameObject());
}

}  // namespace toolkit
