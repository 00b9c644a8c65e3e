#pragma once
// The GLES 3.0 side of the UI pass: the atlas texture, the screen's quads and one shader
// program, drawn over the frame in the framebuffer bound now with alpha blending. Needs the
// display's context current for its whole life.
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/gl_overlay.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class UiAtlas;

class UiGpu {
public:
    // Quads one draw call can reach with 16-bit indices.
    static constexpr size_t kQuadsPerDraw = 16384;

    UiGpu();
    ~UiGpu();
    UiGpu(const UiGpu&) = delete;
    UiGpu& operator=(const UiGpu&) = delete;

    // False (and the reason) when the shaders do not build.
    bool ready(std::string& error) const;
    // Uploads the atlas rows that changed, and the quads when `changed`.
    void upload(UiAtlas& atlas, std::span<const UiVertex> vertices, bool changed);
    // Draws `quadCount` quads from `firstQuad` of the uploaded ones; returns the draw calls.
    int draw(size_t firstQuad, size_t quadCount, int width, int height);

private:
    GlOverlayProgram program_;
    GlOverlayBuffers buffers_;
    uint32_t atlas_ = 0;
    int atlasSize_ = 0;
    size_t capacity_ = 0;  // vertices the buffer holds
    std::string error_;
};

}  // namespace engine
