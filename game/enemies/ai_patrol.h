#pragma once
// A patrol route: points to walk to, each with a heading to face and a time to stay. The
// enemy asks for one step each frame while it patrols and gets exactly one answer: walk to a
// point, look in a direction, or stop. A spawner's patrol is copied into each enemy it
// spawns; the copies share the spawner's array of points.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace game {

struct PatrolPoint {
    // World coordinates.
    engine::Vec3 position{0.0f};
    // Heading to face: the world forward (0, 0, 1) turned by this many degrees about up.
    float lookAngle = 0;
    // Seconds to stay once reached and facing the heading.
    float stayDuration = 0;

    void visitFields(engine::FieldVisitor& v);
};

// The route's points, shared by the patrols copied from the one that holds them.
struct PatrolPoints {
    std::shared_ptr<std::vector<PatrolPoint>> points;

    size_t size() const { return points ? points->size() : 0; }
    const PatrolPoint& operator[](size_t i) const { return (*points)[i]; }
    std::vector<PatrolPoint>& edit();
};
void visitValue(engine::FieldVisitor& v, std::string_view name, PatrolPoints& value);

class AIPatrol : public engine::Component {
public:
    // Degrees between the enemy's forward and a point's heading below which it faces it.
    static constexpr float kFacedAngle = 0.01f;

    PatrolPoints patrolPoints;
    // The next point is drawn at random (possibly the same one) instead of taken in order.
    bool randomOrder = false;
    float reachPointRadius = 0.2f;
    int currentPatrolTargetIdx = 0;
    // Recorded before the first frame; nothing reads it.
    engine::Mat4 initLocalToWorldMatrix{0.0f};
    // Game time at which the stay at the current point began; -1 when not staying.
    float reachPointTime = -1;

    // Takes the other's route (the same array), order and radius; index and stay keep their
    // own values.
    void Copy(const AIPatrol& other);
    // One step of the patrol of the enemy on this object: calls exactly one of the three.
    void GetCurrentTargetPos(const std::function<void(engine::Vec3)>& moveFunc,
                             const std::function<void(engine::Vec3)>& lookFunc,
                             const std::function<void()>& stopAction);

    void visitFields(engine::FieldVisitor& v) override;
    void onStart() override;
};

// The heading of a patrol point as a direction.
engine::Vec3 lookDirection(float lookAngle);

}  // namespace game
