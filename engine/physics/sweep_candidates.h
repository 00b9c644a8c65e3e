#pragma once
// The objects that a step's swept bodies may meet, found by one broadphase query for the whole
// step instead of one per body. They are kept sorted along the longest side of the region the
// sweeps cover, so that each sweep looks only at its neighbours. Inside of the physics world.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

struct SweepBox {
    btVector3 lo{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    btVector3 hi{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};

    bool empty() const { return lo.x() > hi.x(); }
    void merge(const SweepBox& b) {
        lo.setMin(b.lo);
        hi.setMax(b.hi);
    }
    bool contains(const SweepBox& b) const {
        return lo.x() <= b.lo.x() && lo.y() <= b.lo.y() && lo.z() <= b.lo.z() &&
               hi.x() >= b.hi.x() && hi.y() >= b.hi.y() && hi.z() >= b.hi.z();
    }
    bool overlaps(const SweepBox& b) const {
        return lo.x() <= b.hi.x() && b.lo.x() <= hi.x() && lo.y() <= b.hi.y() &&
               b.lo.y() <= hi.y() && lo.z() <= b.hi.z() && b.lo.z() <= hi.z();
    }
};

class SweepCandidates {
public:
    SweepCandidates();

    // Replaces the set with the objects that answer contacts, whose broadphase box overlaps
    // `region`, and whose filter lets them meet a body of one of `groups` with `masks`.
    void gather(btBroadphaseInterface& broadphase, const SweepBox& region, int groups, int masks);
    void clear();
    // What the last gathering was for.
    const SweepBox& region() const { return region_; }
    int groups() const { return groups_; }
    int masks() const { return masks_; }
    // Whether sweeps within `region` by bodies of `groups` with `masks` can use the set.
    bool covers(const SweepBox& region, int groups, int masks) const {
        return region_.contains(region) && (groups & ~groups_) == 0 && (masks & ~masks_) == 0;
    }

    // Calls fn(object) for each object whose box, as it was when gathered, overlaps `box`.
    template <class F>
    void forEachOverlapping(const SweepBox& box, F&& fn) const;

private:
    struct Entry {
        btCollisionObject* object;
        SweepBox box;
    };
    friend struct CandidateCollector;
    void add(btCollisionObject& object);
    void sort();
    size_t firstReaching(float low) const;

    std::vector<Entry> narrow_;  // sorted by the low end of their box along axis_
    std::vector<Entry> wide_;    // longer than a fraction of the region: always looked at
    SweepBox region_;
    int groups_ = 0, masks_ = 0;
    int axis_ = 0;
    float narrowReach_ = 0;  // the longest narrow box along axis_
};

template <class F>
void SweepCandidates::forEachOverlapping(const SweepBox& box, F&& fn) const {
    for (const Entry& e : wide_)
        if (e.box.overlaps(box)) fn(*e.object);
    const float high = box.hi[axis_];
    for (size_t i = firstReaching(box.lo[axis_] - narrowReach_); i < narrow_.size(); ++i) {
        const Entry& e = narrow_[i];
        if (e.box.lo[axis_] > high) break;
        if (e.box.overlaps(box)) fn(*e.object);
    }
}

}  // namespace engine
