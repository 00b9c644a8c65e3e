#include "engine/physics/sweep_candidates.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {
namespace {

// A box longer than this share of the region is looked at by every sweep: kept among the
// sorted ones, it would make each sweep scan as far back as its length.
constexpr float kWideShare = 1.0f / 16.0f;

}  // namespace

struct CandidateCollector : btBroadphaseAabbCallback {
    SweepCandidates* set = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (!(proxy->m_collisionFilterGroup & set->masks_) ||
            !(proxy->m_collisionFilterMask & set->groups_))
            return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Triggers never stop a body.
        if (object->hasContactResponse()) set->add(*object);
        return true;
    }
};

SweepCandidates::SweepCandidates() {
    narrow_.reserve(256);
    wide_.reserve(64);
}

void SweepCandidates::clear() {
    narrow_.clear();
    wide_.clear();
    region_ = SweepBox{};
}

void SweepCandidates::gather(btBroadphaseInterface& broadphase, const SweepBox& region, int groups,
                             int masks) {
    clear();
    region_ = region;
    groups_ = groups;
    masks_ = masks;
    const btVector3 size = region.hi - region.lo;
    axis_ = size.maxAxis();
    CandidateCollector collector;
    collector.set = this;
    broadphase.aabbTest(region.lo, region.hi, collector);
    sort();
}

void SweepCandidates::add(btCollisionObject& object) {
    // Its box where it stands now: the broadphase's may be a step old.
    Entry e{&object, {}};
    object.getCollisionShape()->getAabb(object.getWorldTransform(), e.box.lo, e.box.hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    e.box.lo -= threshold;
    e.box.hi += threshold;
    const float length = e.box.hi[axis_] - e.box.lo[axis_];
    const float regionLength = region_.hi[axis_] - region_.lo[axis_];
    if (length > regionLength * kWideShare) {
        wide_.push_back(e);
    } else {
        narrow_.push_back(e);
    }
}

void SweepCandidates::sort() {
    const int axis = axis_;
    std::sort(narrow_.begin(), narrow_.end(),
              [axis](const Entry& a, const Entry& b) { return a.box.lo[axis] < b.box.lo[axis]; });
    narrowReach_ = 0;
    for (const Entry& e : narrow_)
        narrowReach_ = std::max(narrowReach_, e.box.hi[axis] - e.box.lo[axis]);
}

size_t SweepCandidates::firstReaching(float low) const {
    const int axis = axis_;
    const auto it =
        std::lower_bound(narrow_.begin(), narrow_.end(), low,
                         [axis](const Entry& e, float value) { return e.box.lo[axis] < value; });
    return size_t(it - narrow_.begin());
}

}  // namespace engine
