#pragma once
// Drawing in 2D over the frame (the player's UI, the debug panel): vertices of a position, a
// texture coordinate and an RGBA colour of 8 bits a channel, alpha-blended without depth.
// Needs a current context.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Where the three attributes sit in a vertex.
struct GlOverlayLayout {
    size_t stride = 0;
    size_t position = 0;  // 2 floats
    size_t uv = 0;        // 2 floats
    size_t color = 0;     // 4 bytes, normalised
};

struct GlOverlayBuffers {
    uint32_t vertexArray = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;
};

// A vertex array over new vertex and index buffers, its attributes 0 to 2 laid out; it is left
// bound, with both buffers, for filling.
GlOverlayBuffers makeGlOverlayBuffers(const GlOverlayLayout& layout);
void deleteGlOverlayBuffers(GlOverlayBuffers& buffers);
// Points the attributes at vertices starting `byteOffset` into the bound vertex buffer.
void pointGlOverlayAttributes(const GlOverlayLayout& layout, size_t byteOffset);

// The overlays' shader: vertex colour times the texture at the vertex's coordinate.
struct GlOverlayProgram {
    uint32_t program = 0;  // 0 when it did not build
    int transform = -1;
    int texture = -1;
};
// The reason goes to `error` when it does not build.
GlOverlayProgram buildGlOverlayProgram(std::string& error);
// Uses it, with positions from `left` to `right` and `bottom` to `top` across the viewport
// (pixels y downwards: bottom is the larger), sampling texture unit 0.
void useGlOverlayProgram(const GlOverlayProgram& program, float left, float right, float bottom,
                         float top);

// Viewport, blending on, depth test, depth writes and culling off.
void beginGlOverlay(int width, int height);
// Back to what the game's device expects: the default vertex array, no program, no texture,
// no blending or clipping, depth writes on.
void endGlOverlay();

}  // namespace engine
