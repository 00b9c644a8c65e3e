/*
 * Turns a scene's renderers into a sorted list of draw batches, entirely on the CPU. prepare()
 * drops the last result, reserves room for trails and particles, collects items, sorts them by a
 * packed key and then merges neighbours into batches. Merging looks only at the latest batch, so
 * how well draws combine depends on the sort. Mesh items add model matrices to instances_, while
 * trails and particles become camera-facing triangles in vertices_ and indices_. Batches hold
 * offsets into these buffers and plain pointers to materials and meshes, which must outlive their
 * use.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {

constexpr int kDistanceBits = 27;

// Packs the draw order into 64 bits, highest first: queue 12 bits, layer 8, order 16, dynamic flag
// 1, distance 27. Clamping keeps a value from spilling into the next field. Layer and order are
// shifted first so negative ones sort before zero: layer -1 becomes 127, layer 0 becomes 128.
uint64_t sortKey(int queue, int layer, int order, bool dynamic, float farness) {
    const uint64_t q = uint64_t(std::clamp(queue, 0, 4095));
    const uint64_t l = uint64_t(std::clamp(layer + 128, 0, 255));
    const uint64_t o = uint64_t(std::clamp(order + 32768, 0, 65535));
    const uint64_t maxDistance = (uint64_t(1) << kDistanceBits) - 1;
    // Distance counts in thousandths and is inverted, so farther items get smaller keys and are
    // drawn first. At 2.5 units the field is 134217727 - 2500 = 134215227. Items behind the camera
    // count as distance 0.
    const uint64_t d =
        maxDistance - std::min(uint64_t(std::max(farness, 0.0f) * 1000.0f), maxDistance);
    return (q << 52) | (l << 44) | (o << 28) | (uint64_t(dynamic) << 27) | d;
}

bool sameBatch(const DrawBatch& b, const Material* material, const Mesh* mesh, uint32_t subMesh) {
    return b.material == material && b.mesh == mesh && b.subMesh == subMesh;
}

}  // namespace

// Clearing a vector keeps its capacity, so the next prepare() can refill it without allocating.
void DrawList::clear() {
    items_.clear();
    batches_.clear();
    instances_.clear();
    vertices_.clear();
    indices_.clear();
    vertexCount_ = 0;
}

void DrawList::prepare(const Scene& scene, const Camera& camera) {
    clear();
    const ComponentSet<Renderable> renderables = scene.componentSet<Renderable>();
    reserveDynamic(renderables);
    collect(renderables, camera);
    // Opaque meshes of one queue have equal keys, so the ids decide and put equal material, mesh
    // and sub-mesh side by side, as build() needs for instancing.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.subMesh < b.subMesh;
    });
    build(camera);
}

// Counts the worst case: a trail needs two vertices per point and six indices per gap between
// points, a particle one quad of four vertices and six indices.
void DrawList::reserveDynamic(ComponentSet<Renderable> renderables) {
    size_t vertices = 0, indices = 0;
    renderableCount_ = 0;
    for (const Renderable* r : renderables) {
        ++renderableCount_;
        if (r->kind() == RenderableKind::Trail) {
            // The stored points and the head.
            vertices += 2 * (TrailRenderer::kMaxPoints + 1);
            indices += 6 * TrailRenderer::kMaxPoints;
        } else if (r->kind() == RenderableKind::Particles) {
            const auto& ps = static_cast<const ParticleSystem&>(*r);
            // A negative maximum would turn into a huge size_t, so it is raised to 0 first.
            const size_t most = size_t(std::max(ps.maxParticles, 0));
            vertices += 4 * most;
            indices += 6 * most;
        }
    }
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

void DrawList::collect(ComponentSet<Renderable> renderables, const Camera& camera) {
    const Mat4 view = camera.worldToCameraMatrix();
    for (const Renderable* r : renderables) {
        if (r->kind() == RenderableKind::Other) continue;
        const auto materials = r->sharedMaterials();
        if (r->kind() == RenderableKind::Mesh) {
            const MeshFilter* filter = static_cast<const MeshRenderer*>(r)->meshFilter();
            const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
            if (!mesh || mesh->indices.empty()) continue;
            // Sub-meshes without a material slot are not drawn, and surplus materials are ignored.
            const size_t slots = std::min(mesh->subMeshCount(), materials.size());
            for (size_t s = 0; s < slots; ++s) {
                const Material* m = materials[s].get();
                // Sky materials are not drawn as meshes; the device takes the sky as a separate
                // argument.
                if (!m || m->shader() == ShaderKind::Sky) continue;
                const bool transparent = m->isTransparent();
                // Only transparent meshes are ordered by depth, taken at the object's origin.
                // Opaque ones pass 0, and also ignore sorting layer and order, so that more of
                // them share a key.
                const float depth =
                    transparent ? (view * Vec4(r->transform().position(), 1.0f)).z : 0.0f;
                Item item;
                item.key = transparent ? sortKey(m->renderQueue(), r->sortingLayer, r->sortingOrder,
                                                 false, depth)
                                       : sortKey(m->renderQueue(), 0, 0, false, 0.0f);
                item.materialId = m->id();
                item.meshId = mesh->id();
                item.subMesh = uint32_t(s);
                item.renderable = r;
                item.material = m;
                item.mesh = mesh;
                items_.push_back(item);
            }
        } else if (!materials.empty() && materials[0]) {
            // Empty trails must stop here: appendDynamic() reads point(stored - 1), which would
            // wrap around with no points.
            const bool empty = r->kind() == RenderableKind::Trail
                                   ? static_cast<const TrailRenderer*>(r)->pointCount() == 0
                                   : static_cast<const ParticleSystem*>(r)->particleCount() == 0;
            if (empty) continue;
            const Material* m = materials[0].get();
            Item item;
            // The dynamic flag puts trails and particles after transparent meshes of the same
            // queue, layer and order. They carry no distance, so material ids group them.
            item.key = sortKey(m->renderQueue(), r->sortingLayer, r->sortingOrder, true, 0.0f);
            item.materialId = m->id();
            item.renderable = r;
            item.material = m;
            items_.push_back(item);
        }
    }
}

void DrawList::build(const Camera& camera) {
    for (const Item& item : items_) {
        DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
        if (item.mesh) {
            if (!last || !sameBatch(*last, item.material, item.mesh, item.subMesh)) {
                DrawBatch b;
                b.material = item.material;
                b.mesh = item.mesh;
                b.subMesh = item.subMesh;
                // Matrices are appended in item order, so a batch's instances lie in one run
                // starting here.
                b.firstInstance = uint32_t(instances_.size());
                batches_.push_back(b);
                last = &batches_.back();
            }
            instances_.push_back(item.renderable->transform().localToWorld());
            ++last->instanceCount;
            // Sub-meshes share the mesh's vertices, so these are counted with sub-mesh 0 and not
            // again for the others.
            if (item.subMesh == 0) vertexCount_ += item.mesh->vertexCount();
        } else {
            // A dynamic batch is one unbroken index range, so an item may join only if that range
            // ends where the buffer ends now.
            if (!last || !sameBatch(*last, item.material, nullptr, 0) ||
                (last->indexCount > 0 && last->firstIndex + last->indexCount != indices_.size())) {
                DrawBatch b;
                b.material = item.material;
                b.firstIndex = uint32_t(indices_.size());
                batches_.push_back(b);
                last = &batches_.back();
            }
            const size_t before = vertices_.size();
            appendDynamic(*item.renderable, camera);
            vertexCount_ += vertices_.size() - before;
            // Measured from the batch's start, so it grows with each item that joins: 12 indices
            // from a three-point trail plus 12 from two particles give 24.
            last->indexCount = uint32_t(indices_.size()) - last->firstIndex;
        }
    }
}

void DrawList::appendDynamic(const Renderable& r, const Camera& camera) {
    const Vec3 eye = camera.transform().position();
    if (r.kind() == RenderableKind::Trail) {
        const auto* trail = static_cast<const TrailRenderer*>(&r);
        const size_t stored = trail->pointCount();
        const Vec3 head = trail->head();
        // The live head extends the ribbon only if it has moved off the newest stored point;
        // otherwise the last segment would have no length.
        const bool withHead =
            trail->emitting && glm::length(head - trail->point(stored - 1).position) > 1e-5f;
        const size_t n = stored + (withHead ? 1 : 0);
        if (n < 2) return;
        const uint32_t first = uint32_t(vertices_.size());
        const float lifetime = std::max(trail->time, 1e-4f);
        for (size_t i = 0; i < n; ++i) {
            const Vec3 p = i < stored ? trail->point(i).position : head;
            const float age = i < stored ? trail->now() - trail->point(i).time : 0.0f;
            // The direction at a point runs from its previous to its next neighbour. At either end
            // the point itself replaces the missing one.
            const Vec3 prev = i > 0 ? (i - 1 < stored ? trail->point(i - 1).position : head) : p;
            const Vec3 next =
                i + 1 < n ? (i + 1 < stored ? trail->point(i + 1).position : head) : p;
            Vec3 tangent = next - prev;
            if (glm::length(tangent) < 1e-6f) tangent = Vec3(0, 0, 1);
            // The cross product is at right angles to both the trail and the line of sight, which
            // turns the ribbon's flat side to the camera. Looking straight along the trail makes
            // it vanish, hence the fixed fallback.
            Vec3 side = glm::cross(tangent, eye - p);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
            const float t = clamp01(age / lifetime);  // 0 at the head, 1 at the tail
            const float halfWidth = 0.5f * lerp(trail->startWidth, trail->endWidth, t);
            const Color color = trail->colorGradient.evaluate(t);
            // The tiny offset keeps normalize() from dividing by zero when the point lies exactly
            // at the eye.
            const Vec3 normal = glm::normalize(eye - p + Vec3(0, 1e-6f, 0));
            vertices_.push_back({p - side * halfWidth, normal, color, Vec2(t, 0)});
            vertices_.push_back({p + side * halfWidth, normal, color, Vec2(t, 1)});
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            const uint32_t a = first + i * 2;
            // Two triangles join point i's pair of vertices to the next pair. Indices count from
            // the start of the shared vertex stream, hence the offset by first.
            indices_.insert(indices_.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
        return;
    }
    if (r.kind() != RenderableKind::Particles) return;
    const auto* ps = static_cast<const ParticleSystem*>(&r);
    // Quads are spanned by the camera's own right and up axes, so particles stay parallel to the
    // screen.
    const Quat rotation = camera.transform().rotation();
    const Vec3 right = rotation * Vec3(1, 0, 0);
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 normal = rotation * Vec3(0, 0, -1);
    for (const Particle& p : ps->particles()) {
        const float t = clamp01(p.age / p.lifetime);
        // Size moves linearly to its end factor: size 0.2 with factor 0.5 at half life gives 0.2 *
        // 0.75 = 0.15, so half is 0.075.
        const float half = 0.5f * p.size * lerp(1.0f, ps->endSizeFactor, t);
        Color color = p.color;
        if (ps->fadeOut) color.a *= 1.0f - t;
        const uint32_t a = uint32_t(vertices_.size());
        const Vec3 rx = right * half, uy = up * half;
        vertices_.push_back({p.position - rx - uy, normal, color, Vec2(0, 0)});
        vertices_.push_back({p.position + rx - uy, normal, color, Vec2(1, 0)});
        vertices_.push_back({p.position + rx + uy, normal, color, Vec2(1, 1)});
        vertices_.push_back({p.position - rx + uy, normal, color, Vec2(0, 1)});
        indices_.insert(indices_.end(), {a, a + 3, a + 2, a, a + 2, a + 1});
    }
}

}  // namespace engine
