#include "engine/ui/ui_gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/ui/ui_atlas.h"

namespace engine {
namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv);
}
)";

}  // namespace

UiGpu::UiGpu() {
    program_ = buildGlProgram(kVertexShader, kFragmentShader, error_);
    if (program_) {
        screen_ = glGetUniformLocation(program_, "uScreen");
        texture_ = glGetUniformLocation(program_, "uAtlas");
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    std::vector<uint16_t> quadIndices(kQuadsPerDraw * 6);
    for (size_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto v = uint16_t(q * 4);
        const uint16_t pattern[6] = {v, uint16_t(v + 1), uint16_t(v + 2),
                                     v, uint16_t(v + 2), uint16_t(v + 3)};
        std::copy(pattern, pattern + 6, quadIndices.begin() + std::ptrdiff_t(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint16_t)),
                 quadIndices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const GLsizei stride = sizeof(UiVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &atlas_);
}

UiGpu::~UiGpu() {
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

bool UiGpu::ready(std::string& error) const {
    error = error_;
    return program_ != 0;
}

void UiGpu::upload(UiAtlas& atlas, std::span<const UiVertex> vertices, bool changed) {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlasSize_ != atlas.size()) {
        atlasSize_ = atlas.size();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasSize_, atlasSize_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        atlas.markUploaded();
    } else if (atlas.dirtyFirst() < atlas.dirtyEnd()) {
        const int first = atlas.dirtyFirst();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlasSize_, atlas.dirtyEnd() - first, GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        atlas.pixels().data() + size_t(first) * size_t(atlasSize_) * 4);
        atlas.markUploaded();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!changed || vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const auto bytes = GLsizeiptr(vertices.size_bytes());
    if (vertices.size() > capacity_) {
        capacity_ = std::max(vertices.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

int UiGpu::draw(size_t firstQuad, size_t quadCount, int width, int height) {
    if (!program_ || quadCount == 0 || width <= 0 || height <= 0) return 0;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(program_);
    glUniform2f(screen_, float(width), float(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    int calls = 0;
    for (size_t done = 0; done < quadCount; done += kQuadsPerDraw) {
        const size_t count = std::min(kQuadsPerDraw, quadCount - done);
        // Each call starts its indices at its own first vertex.
        const size_t base = (firstQuad + done) * 4 * sizeof(UiVertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(base + offsetof(UiVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(base + offsetof(UiVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                              reinterpret_cast<void*>(base + offsetof(UiVertex, color)));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++calls;
    }
    // The game's device expects the default vertex array, no blending and depth writes on.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine
