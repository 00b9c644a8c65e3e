#pragma once
// The GLES 3.0 side of the Renderer: shader programs, GPU copies of meshes and textures, and
// the execution of a prepared DrawList. Needs a current context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_settings.h"

namespace engine {

class Assets;
class Camera;
class Material;
struct Texture;

class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // False (and the reason) when the shaders do not build.
    bool ready(std::string& error) const;
    // Draws into the framebuffer bound now, of `width` x `height` pixels.
    void draw(const DrawList& list, const RenderSettings& settings, const Camera& camera,
              const Material* sky, int width, int height, Assets* assets);

private:
    struct Program;
    struct GpuMesh {
        uint32_t vbo = 0, ibo = 0;
        uint32_t lastUsed = 0;
        uint32_t version = 0;  // of the mesh when it was uploaded
    };

    const GpuMesh& gpuMesh(const Mesh& mesh);
    uint32_t gpuTexture(const Material& material, Assets* assets);
    void useMaterial(const Material& material, const RenderSettings& settings, Assets* assets);
    void releaseUnused();

    std::unique_ptr<Program[]> programs_;
    std::string error_;
    std::unordered_map<uint32_t, GpuMesh> meshes_;     // Mesh id -> its GPU copy
    std::vector<DynamicVertex> staging_;               // a mesh's vertices on their way up
    std::unordered_map<uint32_t, uint32_t> textures_;  // Texture id -> GL name
    std::unordered_map<std::string, std::shared_ptr<const Texture>> loadedTextures_;
    uint32_t whiteTexture_ = 0;
    uint32_t instanceBuffer_ = 0, dynamicVertices_ = 0, dynamicIndices_ = 0, skyBuffer_ = 0;
    uint32_t frame_ = 0;
    const Program* current_ = nullptr;
    Mat4 viewProjection_{1.0f};
    Mat4 view_{1.0f};
};

}  // namespace engine
