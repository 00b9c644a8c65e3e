#pragma once
// Gameplay components find the game's configuration through a CoreDefProvider placed on one
// of their ancestors, and cache it.
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace game {

struct CoreDef;

// Both are made and destroyed in the source, where CoreDef is complete (a CoreDef field needs it
// there), so that their users need not include core_def.h.
class CoreDefProvider : public engine::Component {
public:
    CoreDefProvider();
    ~CoreDefProvider() override;

    engine::AssetRef<game::CoreDef> coreDef;

    void visitFields(engine::FieldVisitor& v) override;
};

class CoreBehaviour : public engine::Component {
public:
    CoreBehaviour();
    ~CoreBehaviour() override;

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
