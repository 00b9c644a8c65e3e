#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
const Time& Component::time() const {
    return owner_->scene().time();
}

void Component::setEnabled(bool enabled) {
    if (owner_) {
        owner_->scene().setComponentEnabled(*this, enabled);
    } else {
        enabled_ = enabled;
    }
}

std::string_view Component::typeName() const {
    return componentTypes().nameOf(*this);
}

std::string Component::debugName() const {
    return (owner_ ? owner_->name() : std::string("?")) + " (" + std::string(typeName()) + ")";
}

bool Component::invoke(std::string_view) {
    return false;
}

RoutineId Component::startRoutine(Routine routine) {
    if (!live_ && !(owner_ && owner_->activeInHierarchy())) {
        log::warning("A routine cannot start on an inactive object", this);
        return {};
    }
    return scene().routines().start(std::move(routine), handle());
}

void Component::stopRoutine(RoutineId id) {
    scene().routines().stop(id);
}
void Component::stopAllRoutines() {
    scene().routines().stopOwnedBy(handle());
}

}  // namespace engine
