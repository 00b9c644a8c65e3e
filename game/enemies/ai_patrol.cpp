/*
 * Leads an enemy round a list of points. Each call to GetCurrentTargetPos gives exactly one answer
 * through its callbacks: walk on, turn, or stand still. The tests run in that order, so the
 * heading matters only within reach of the point, and the wait only once it is faced. Progress
 * between calls lives in currentPatrolTargetIdx and reachPointTime.
 */
#include "game/enemies/ai_patrol.h"

#include <glm/geometric.hpp>

#include "engine/core/fields.h"
#include "engine/core/math_fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace game {

void PatrolPoint::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "position", position);
    engine::visit(v, "lookAngle", lookAngle);
    engine::visit(v, "stayDuration", stayDuration);
}

std::vector<PatrolPoint>& PatrolPoints::edit() {
    if (!points) points = std::make_shared<std::vector<PatrolPoint>>();
    return *points;
}

void visitValue(engine::FieldVisitor& v, std::string_view name, PatrolPoints& value) {
    engine::visit(v, name, value.edit());
}

// The angle turns +Z about the vertical axis: 0 gives +Z, 90 gives +X.
engine::Vec3 lookDirection(float lookAngle) {
    return engine::fromEulerDegrees(engine::Vec3(0.0f, lookAngle, 0.0f)) *
           engine::Vec3(0.0f, 0.0f, 1.0f);
}

void AIPatrol::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "patrolPoints", patrolPoints);
    engine::visit(v, "randomOrder", randomOrder);
    engine::visit(v, "reachPointRadius", reachPointRadius);
    engine::visit(v, "currentPatrolTargetIdx", currentPatrolTargetIdx, engine::kFieldRuntime);
    engine::visit(v, "reachPointTime", reachPointTime, engine::kFieldRuntime);
}

void AIPatrol::onStart() {
    initLocalToWorldMatrix = transform().localToWorld();
}

// Takes the settings only; the current point and the wait stay the receiver's own.
void AIPatrol::Copy(const AIPatrol& other) {
    patrolPoints = other.patrolPoints;
    randomOrder = other.randomOrder;
    reachPointRadius = other.reachPointRadius;
}

// Note the different arguments: moveFunc receives the point's position, lookFunc a direction.
void AIPatrol::GetCurrentTargetPos(const std::function<void(engine::Vec3)>& moveFunc,
                                   const std::function<void(engine::Vec3)>& lookFunc,
                                   const std::function<void()>& stopAction) {
    const size_t count = patrolPoints.size();
    if (count == 0) {
        stopAction();
        return;
    }
    const PatrolPoint& point = patrolPoints[static_cast<size_t>(currentPatrolTargetIdx)];
    const engine::Vec3 look = lookDirection(point.lookAngle);
    const engine::Transform& t = transform();
    if (glm::distance(t.position(), point.position) > reachPointRadius) {
        moveFunc(point.position);
        return;
    }
    // The enemy's turn lands exactly on the heading's look rotation; what is left of the
    // angle after that is rounding, not a turn still to make.
    if (engine::angleBetween(look, t.forward()) > kFacedAngle) {
        lookFunc(look);
        return;
    }
    stopAction();
    const float now = time().time;
    // A negative time means the wait has not begun. Once begun it keeps running even if the enemy
    // is moved off the point. Reached at 12 with a stay of 3, the point is left at the first call
    // after 15.
    if (reachPointTime < 0) reachPointTime = now;
    if (now - reachPointTime <= point.stayDuration) return;
    // In order, three points go 0, 1, 2, 0; the random draw does not exclude the current point.
    currentPatrolTargetIdx = randomOrder ? engine::sharedRandom().range(0, static_cast<int>(count))
                                         : (currentPatrolTargetIdx + 1) % static_cast<int>(count);
    reachPointTime = -1;
}

}  // namespace game
