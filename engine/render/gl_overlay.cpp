/*
 * Draws textured, vertex-coloured 2D geometry with one small shader program and a vertex array
 * over two buffers. The program and buffers can be built once and reused; a pass then runs from
 * beginGlOverlay, through useGlOverlayProgram and the caller's own draw calls, to endGlOverlay.
 * Attribute locations 0, 1 and 2 are fixed in both the vertex shader and pointGlOverlayAttributes,
 * so they must change together.
 */
#include "engine/render/gl_overlay.h"

#include <GLES3/gl3.h>

#include "engine/render/gl_program.h"

namespace engine {
namespace {

const void* at(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;  // scale, then offset, into clip space
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

GlOverlayProgram buildGlOverlayProgram(std::string& error) {
    GlOverlayProgram p;
    p.program = buildGlProgram(kVertexShader, kFragmentShader, error);
    if (p.program) {
        p.transform = glGetUniformLocation(p.program, "uTransform");
        p.texture = glGetUniformLocation(p.program, "uTexture");
    }
    return p;
}

void useGlOverlayProgram(const GlOverlayProgram& p, float left, float right, float bottom,
                         float top) {
    glUseProgram(p.program);
    // Maps left to -1 and right to +1, and bottom and top likewise. With 0 to 800 across, bottom
    // 600 and top 0, the scale is (1/400, -1/300) and the offset (-1, 1), so y = 600 becomes -2 +
    // 1 = -1. Equal edges would divide by zero.
    glUniform4f(p.transform, 2.0f / (right - left), 2.0f / (top - bottom),
                (right + left) / (left - right), (top + bottom) / (bottom - top));
    glUniform1i(p.texture, 0);
}

GlOverlayBuffers makeGlOverlayBuffers(const GlOverlayLayout& layout) {
    GlOverlayBuffers b;
    glGenVertexArrays(1, &b.vertexArray);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    // Bound before the index buffer, because the vertex array records that binding.
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    pointGlOverlayAttributes(layout, 0);
    return b;
}

void deleteGlOverlayBuffers(GlOverlayBuffers& b) {
    glDeleteBuffers(1, &b.vertices);
    glDeleteBuffers(1, &b.indices);
    glDeleteVertexArrays(1, &b.vertexArray);
    // Zeroed names make a second call harmless, since GL ignores 0 when deleting.
    b = {};
}

// Each pointer captures the buffer bound to GL_ARRAY_BUFFER at the call, so bind the right one
// first.
void pointGlOverlayAttributes(const GlOverlayLayout& layout, size_t byteOffset) {
    const auto stride = GLsizei(layout.stride);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(byteOffset + layout.position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(byteOffset + layout.uv));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(byteOffset + layout.color));
}

void beginGlOverlay(int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Source alpha is weighted by one, so coverage accumulates: 0.5 over 0.5 stores 0.75, not 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
}

void endGlOverlay() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
