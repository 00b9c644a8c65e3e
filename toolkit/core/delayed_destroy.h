#pragma once
// Gives its object back (to its pool, or destroys it) after a delay, restarted on every take.
#include "engine/core/component.h"
#include "toolkit/core/pooled_object.h"

namespace toolkit {

class DelayedDestroy : public engine::Component, public PooledObjectListener {
public:
    float delay = 0;            // lifetime in seconds
    bool unscaledTime = false;  // count real time instead of game time
    float remainingDelay = 0;

    void OnRelease() override {}
    void OnReset() override;

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void update() override;
};

}  // namespace toolkit
