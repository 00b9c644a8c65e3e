#pragma once
// The scene's registry of living enemies: it calls every registered enemy's frame and
// physics-step work from one place, and only while the run lets enemies play (CanUpdate).
//
// Enemies may leave the list, and new ones join it, while the registry is calling them (a
// death during an enemy's update): a calling pass sees every enemy that was registered when it
// began and is still registered when its turn comes, each exactly once, in registration order.
// An enemy that leaves is blanked in place and the list closes up once the outermost pass
// ends; one that joins waits for the next pass.
#include <cstdint>
#include <vector>

#include "toolkit/core/unique_instance.h"

namespace game {

class AI;

class AIManager : public toolkit::UniqueInstance<AIManager> {
public:
    // Room for the enemies of the largest sections without growing in play.
    static constexpr size_t kReservedAis = 256;

    // Whether the registry calls the enemies.
    bool CanUpdate = false;

    // Mask of the "Enemy" layer, read on creation.
    std::uint32_t AiLayer() const { return aiLayer_; }
    // Registered enemies, in registration order (blanks left during a pass are skipped).
    size_t count() const;
    AI* at(size_t index) const;

    // Appended; no duplicate check.
    void Register(AI& ai);
    // The first occurrence leaves the list, if present.
    void UnRegister(AI& ai);
    // Every enemy leaves; CanUpdate becomes false.
    void Clear();
    // ManagedUpdate on every registered enemy now.
    void ForceUpdate();
    // Zero velocity for every awake enemy; nothing calls it in play.
    void StopAllAis();
    // Calls `f` with every registered enemy, as a calling pass does (see above).
    template <class F>
    void forEach(F&& f) {
        Pass pass(*this);
        const size_t end = allAis.size();
        for (size_t i = 0; i < end; ++i)
            if (AI* ai = allAis[i]) f(*ai);
    }

    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

protected:
    void AwakeInstance() override;

private:
    struct Pass {
        explicit Pass(AIManager& m) : manager(m) { ++manager.passes_; }
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        AIManager& manager;
    };

    std::vector<AI*> allAis;
    std::uint32_t aiLayer_ = 0;
    int passes_ = 0;
    bool holes_ = false;
};

}  // namespace game
