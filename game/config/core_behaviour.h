#pragma once
// Gameplay components find the game's configuration through a CoreDefProvider placed on one
// of their ancestors, and cache it.
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "game/config/core_def.h"

namespace game {

class CoreDefProvider : public engine::Component {
public:
    engine::AssetRef<game::CoreDef> coreDef;

    void visitFields(engine::FieldVisitor& v) override;
};

class CoreBehaviour : public engine::Component {
public:
    // The configuration: the cached one, else the nearest provider's (searched again at every
    // access while none is found, with a warning each time when there is no provider).
    const game::CoreDef* CoreDef() const;

protected:
    // Makes `def` the cached configuration, for a component that is handed its own.
    void cacheCoreDef(const engine::AssetRef<game::CoreDef>& def) { coreDef_.assign(def); }

private:
    mutable engine::AssetRef<game::CoreDef> coreDef_;
};

}  // namespace game
