#pragma once
// One frame's drawing, prepared without any GPU: the visible renderers of a scene sorted into
// batches that each become one draw call. Meshes sharing material and mesh become one
// instanced batch; trails and particles sharing material and sorting are written into one
// vertex stream. Every buffer is kept between frames, so steady frames do not allocate.
#include <cstdint>
#include <vector>

#include "engine/core/component_set.h"
#include "engine/math/types.h"

namespace engine {

class Camera;
class Material;
class Renderable;
class Scene;
struct Mesh;

struct DynamicVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Color color{1.0f};
    Vec2 uv{0.0f};
};

struct DrawBatch {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;  // null: dynamic geometry
    uint32_t subMesh = 0;
    uint32_t firstInstance = 0;  // static: model matrices in instances()
    uint32_t instanceCount = 0;
    uint32_t firstIndex = 0;  // dynamic: a range of dynamicIndices() (into dynamicVertices())
    uint32_t indexCount = 0;
};

class DrawList {
public:
    // Collects and batches what `camera` sees of `scene`.
    void prepare(const Scene& scene, const Camera& camera);
    void clear();

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<Mat4>& instances() const { return instances_; }
    const std::vector<DynamicVertex>& dynamicVertices() const { return vertices_; }
    const std::vector<uint32_t>& dynamicIndices() const { return indices_; }
    size_t vertexCount() const { return vertexCount_; }
    // The live renderers the last prepare looked at.
    size_t renderableCount() const { return renderableCount_; }

private:
    struct Item {
        uint64_t key = 0;  // queue, sorting layer and order, dynamic flag, distance
        uint32_t materialId = 0;
        uint32_t meshId = 0;
        uint32_t subMesh = 0;
        const Renderable* renderable = nullptr;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;  // null: trail or particles
    };

    // Room for every trail and particle system at its fullest: trails that grow and bursts
    // that start take nothing from the heap while the set of renderers stays the same.
    void reserveDynamic(ComponentSet<Renderable> renderables);
    void collect(ComponentSet<Renderable> renderables, const Camera& camera);
    void build(const Camera& camera);
    void appendDynamic(const Renderable& r, const Camera& camera);

    std::vector<Item> items_;
    std::vector<DrawBatch> batches_;
    std::vector<Mat4> instances_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t vertexCount_ = 0;
    size_t renderableCount_ = 0;
};

}  // namespace engine
