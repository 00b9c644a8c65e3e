// Bullet shapes from collider descriptions, with the transform's scale baked in.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace engine {
namespace {

// `cylinder` is the length between the centers of the two caps, so the whole capsule is cylinder +
// 2 * radius long. Axis 1, the default case, is Y.
std::unique_ptr<btCollisionShape> capsule(float radius, float cylinder, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// The scaled vertices and kept indices live in the record because Bullet's vertex array points at
// them without copying. They must stay unchanged for as long as the shape exists.
std::unique_ptr<btCollisionShape> mesh(ColliderRec& rec, const MeshCollider& m) {
    const Vec3 s = rec.scale;
    rec.meshVertices.clear();
    for (const Vec3& v : m.vertices) {
        const Vec3 p = v * s;
        rec.meshVertices.insert(rec.meshVertices.end(), {p.x, p.y, p.z});
    }
    rec.meshIndices.clear();
    const int count = int(m.vertices.size());
    // Leftover indices count as bad too: 7 indices give two triangles and the warning.
    bool bad = m.indices.size() % 3 != 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // An index out of range would make Bullet read outside the vertex array, so the whole
        // triangle is dropped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            bad = true;
            continue;
        }
        rec.meshIndices.insert(rec.meshIndices.end(), {a, b, c});
    }
    if (bad)
        log::warning("MeshCollider: triangles with missing vertices were left out",
                     &m.gameObject());
    // With no triangle left there is no tree to build, but buildShape still needs a shape to mark
    // with the slot.
    if (rec.meshIndices.empty()) return std::make_unique<btEmptyShape>();
    rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        int(rec.meshIndices.size() / 3), rec.meshIndices.data(), int(3 * sizeof(int)),
        int(rec.meshVertices.size() / 3), rec.meshVertices.data(), int(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
}

}  // namespace

void buildShape(ColliderRec& rec, int slot) {
    // The old shape goes first, since a mesh shape points into meshArray.
    rec.shape.reset();
    rec.meshArray.reset();
    const ShapeDesc& d = rec.desc;
    const Vec3 s = rec.scale;
    switch (d.kind) {
        case ShapeKind::Box: {
            // Half extents, whatever the sign of the scale: a side of 2 scaled by -3 gives 3. The
            // floor keeps a flat box from having no thickness.
            const Vec3 half = glm::max(glm::abs(Vec3(d.dims) * s) * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet's margin lies inside the box: keep it smaller than thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            rec.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 1)
            // becomes 1.
            rec.shape = std::make_unique<btSphereShape>(
                std::max(1e-4f, std::abs(d.dims.x) * std::max({s.x, s.y, s.z})));
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(int(d.dims.z), 0, 2);
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, s[i]);
            const float radius = std::max(1e-4f, std::abs(d.dims.x) * across);
            const float height = std::abs(d.dims.y) * s[axis];
            // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of 1,
            // while height 0.8 leaves 0, a plain sphere.
            rec.shape = capsule(radius, std::max(0.0f, height - 2 * radius), axis);
            break;
        }
        case ShapeKind::Mesh:
            rec.shape = mesh(rec, static_cast<const MeshCollider&>(*rec.collider));
            break;
    }
    // This is how an overlap query finds its way from a touched shape back to the collider.
    rec.shape->setUserIndex(slot);
}

btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    // Mesh vertices are scaled in the shape; the center is a point of the object's space.
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(c.center)));
}

btTransform objectPose(const GameObject& o) {
    return btTransform(toBt(o.transform().rotation()), toBt(o.transform().position()));
}

// Measured on the unrotated bounding box: half sides of 1, 0.2 and 3 give 0.2. The floor keeps the
// result above zero for empty or flat shapes.
float smallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    return std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
}

bool isGone(const Component* c) {
    return !c || c->isDestroyed() || c->gameObject().isPendingDestroy();
}

}  // namespace engine
