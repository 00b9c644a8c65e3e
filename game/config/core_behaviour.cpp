/*
 * Finds the configuration through a component's ancestors and caches it. Once CoreDef has found a
 * filled reference, later calls return it without searching, so they do not notice a move under
 * another provider.
 */
#include "game/config/core_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/config/core_def.h"

namespace game {

CoreDefProvider::CoreDefProvider() = default;
CoreDefProvider::~CoreDefProvider() = default;

CoreBehaviour::CoreBehaviour() = default;
CoreBehaviour::~CoreBehaviour() = default;

void CoreDefProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "coreDef", coreDef);
}

const CoreDef* CoreBehaviour::CoreDef() const {
    if (coreDef_) return coreDef_.get();
    if (const auto* provider = gameObject().getComponentInParent<CoreDefProvider>(true)) {
        // The provider's own reference may be empty; the cache then stays empty too and the next
        // call searches again.
        coreDef_.assign(provider->coreDef);
    } else {
        engine::log::warning("CoreBehaviour should be a child of its CoreDefProvider", this);
    }
    return coreDef_.get();
}

}  // namespace game
