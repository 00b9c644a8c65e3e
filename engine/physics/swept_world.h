#pragma once
// Bullet's discrete dynamics world with the swept tests of fast bodies done as one batch per
// step. A body whose motion in a step is longer than its motion threshold (continuous
// collision) sweeps a sphere along that motion, as in Bullet: once before the contacts are
// solved, to give the solver a contact ahead of it, and once as it moves, to stop it at the
// first surface. Bullet asks the broadphase for the objects along each sweep, walking trees
// that hold every body, the other bullets too; here one query for the whole step finds the
// objects the sweeping bodies may meet, and each sweep tests only its neighbours among them.
// (Bullet's restitution of the contacts ahead, off by default, is not offered.) Inside of the
// physics world.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/sweep_candidates.h"

namespace engine {

class SweptWorld final : public btDiscreteDynamicsWorld {
public:
    SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* config);

protected:
    void createPredictiveContacts(btScalar dt) override;
    void integrateTransforms(btScalar dt) override;

private:
    struct Sweep {
        btRigidBody* body = nullptr;
        btTransform to;  // where the body would be at the end of the step
        bool swept = false;
    };
    struct Hit {
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };

    // Fills moves_ with the moving bodies of the step and where they would go; returns whether
    // one of them sweeps, after making sure the candidates cover the sweeps.
    bool planMoves(btScalar dt);
    SweepBox sweepBox(const Sweep& s) const;
    Hit nearestHit(const Sweep& s) const;
    void addPredictiveContact(const Sweep& s, const Hit& hit);
    void releasePredictive();

    std::vector<Sweep> moves_;
    SweepCandidates candidates_;
    bool gathered_ = false;  // the candidates were gathered in this step
};

}  // namespace engine
