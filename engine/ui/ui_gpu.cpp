/*
 * Draws UI quads with OpenGL from one vertex buffer, one fixed index buffer and one atlas texture.
 * upload brings the texture and the vertices up to date, and draw then issues any range of the
 * uploaded quads. A quad is four consecutive vertices, so its number alone gives its place in the
 * buffer. Every call, the destructor included, needs the GL context to be current.
 */
#include "engine/ui/ui_gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/gl_overlay.h"
#include "engine/ui/ui_atlas.h"

namespace engine {
namespace {

// Taken from the struct itself, so reordering UiVertex's fields needs no change here.
const GlOverlayLayout kLayout{sizeof(UiVertex), offsetof(UiVertex, position),
                              offsetof(UiVertex, uv), offsetof(UiVertex, color)};

}  // namespace

UiGpu::UiGpu() {
    program_ = buildGlOverlayProgram(error_);
    buffers_ = makeGlOverlayBuffers(kLayout);
    std::vector<uint16_t> quadIndices(kQuadsPerDraw * 6);
    for (size_t q = 0; q < kQuadsPerDraw; ++q) {
        // Quad 1 gets the indices 4, 5, 6 and 4, 6, 7. They are 16 bits wide, so kQuadsPerDraw
        // times four must not exceed 65536.
        const auto v = uint16_t(q * 4);
        const uint16_t pattern[6] = {v, uint16_t(v + 1), uint16_t(v + 2),
                                     v, uint16_t(v + 2), uint16_t(v + 3)};
        std::copy(pattern, pattern + 6, quadIndices.begin() + std::ptrdiff_t(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint16_t)),
                 quadIndices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so it is unbound before anything else and that
    // buffer is not unbound at all.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &atlas_);
}

UiGpu::~UiGpu() {
    glDeleteTextures(1, &atlas_);
    deleteGlOverlayBuffers(buffers_);
    glDeleteProgram(program_.program);
}

bool UiGpu::ready(std::string& error) const {
    // The constructor cannot return a failure, so it keeps the message for this call.
    error = error_;
    return program_.program != 0;
}

void UiGpu::upload(UiAtlas& atlas, std::span<const UiVertex> vertices, bool changed) {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is made on the first upload and again if the atlas size differs.
    if (atlasSize_ != atlas.size()) {
        atlasSize_ = atlas.size();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Storage only: the rows in use follow as changed rows, and no other row is sampled.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasSize_, atlasSize_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // An atlas that keeps no pixels still marks rows dirty; the test against rows() keeps the
    // upload from reading its empty vector.
    if (atlas.dirtyFirst() < atlas.dirtyEnd() && atlas.dirtyEnd() <= atlas.rows()) {
        const int first = atlas.dirtyFirst();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlasSize_, atlas.dirtyEnd() - first, GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        atlas.pixels().data() + size_t(first) * size_t(atlasSize_) * 4);
        atlas.markUploaded();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The atlas is brought up to date before this return, since its rows can change while the
    // vertices do not.
    if (!changed || vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);
    const auto bytes = GLsizeiptr(vertices.size_bytes());
    if (vertices.size() > capacity_) {
        // At least doubles: 1200 vertices with room for 1000 give 2000. The old contents are lost,
        // but the full set is written next.
        capacity_ = std::max(vertices.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

int UiGpu::draw(size_t firstQuad, size_t quadCount, int width, int height) {
    if (!program_.program || quadCount == 0 || width <= 0 || height <= 0) return 0;
    beginGlOverlay(width, height);
    useGlOverlayProgram(program_, 0, float(width), 0, float(height));  // y upwards
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(buffers_.vertexArray);
    // Attribute pointers take the buffer bound at the time they are set, so this comes before the
    // loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);
    int calls = 0;
    for (size_t done = 0; done < quadCount; done += kQuadsPerDraw) {
        // The last call takes what is left, so two and a half batches make three calls.
        const size_t count = std::min(kQuadsPerDraw, quadCount - done);
        // Each call starts its indices at its own first vertex.
        pointGlOverlayAttributes(kLayout, (firstQuad + done) * 4 * sizeof(UiVertex));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++calls;
    }
    endGlOverlay();
    return calls;
}

}  // namespace engine
