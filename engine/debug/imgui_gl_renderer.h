#pragma once
// Draws ImGui's frames with GLES 3.0 into the framebuffer bound now (the display's frame
// target, over the game's picture). Needs the display's context current for its whole life;
// uploads the font atlas of the ImGui context current at construction.
#include <cstdint>
#include <string>

#include "engine/render/gl_overlay.h"

struct ImDrawData;

namespace engine {

class ImGuiGlRenderer {
public:
    ImGuiGlRenderer();
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // False (and the reason) when the shaders do not build.
    bool ready(std::string& error) const;
    void draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

private:
    GlOverlayProgram program_;
    GlOverlayBuffers buffers_;
    uint32_t font_ = 0;
    std::string error_;
};

}  // namespace engine
