/*
 * Uploads ImGui's font atlas once, then replays each frame's command lists as indexed triangles.
 * Every list overwrites the same vertex and index buffers, and each command in it brings its own
 * clip rectangle and texture. A program that failed to build leaves the object usable but turns
 * draw() into a no-op, with the reason kept for ready().
 */
#include "engine/debug/imgui_gl_renderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>

#include "engine/render/gl_overlay.h"

namespace engine {
namespace {

// draw() tells GL the indices are GL_UNSIGNED_SHORT and computes byte offsets from this size.
static_assert(sizeof(ImDrawIdx) == 2, "ImGui is built with 16-bit indices");

// Undoes the cast made at SetTexID: the GL name travels through ImGui inside a pointer-sized id.
GLuint textureOf(ImTextureID id) {
    return GLuint(reinterpret_cast<intptr_t>(id));
}

}  // namespace

ImGuiGlRenderer::ImGuiGlRenderer() {
    program_ = buildGlOverlayProgram(error_);

    buffers_ = makeGlOverlayBuffers({sizeof(ImDrawVert), offsetof(ImDrawVert, pos),
                                     offsetof(ImDrawVert, uv), offsetof(ImDrawVert, col)});
    // Unbound so that later buffer calls elsewhere cannot alter this vertex array.
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Draw commands carry this id back to draw(), so it must be set before the first frame is laid
    // out.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(font_)));
}

ImGuiGlRenderer::~ImGuiGlRenderer() {
    glDeleteTextures(1, &font_);
    deleteGlOverlayBuffers(buffers_);
    glDeleteProgram(program_.program);
}

bool ImGuiGlRenderer::ready(std::string& error) const {
    error = error_;
    return program_.program != 0;
}

void ImGuiGlRenderer::draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    // An empty framebuffer, as a minimised window may give, has nothing to draw into.
    if (!program_.program || data.CmdListsCount == 0 || framebufferWidth <= 0 ||
        framebufferHeight <= 0)
        return;
    beginGlOverlay(framebufferWidth, framebufferHeight);
    glEnable(GL_SCISSOR_TEST);

    // ImGui's pixels have their origin at the top-left corner.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Bottom is passed before top, in ImGui's coordinates where y grows downwards.
    useGlOverlayProgram(program_, l, r, b, t);
    glBindVertexArray(buffers_.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);  // not part of the vertex array's state

    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(list.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        // Needs no bind of its own: the index buffer's binding is part of the vertex array bound
        // above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(list.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // This value is a marker, not a real function, and calling it would crash.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - data.DisplayPos.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - data.DisplayPos.y) * scale.y;
            // Skips commands clipped away entirely; a negative size would also be a GL error.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom-left corner, so y is flipped: in a
            // framebuffer 720 high, a clip from 100 down to 300 starts at 720 - 300 = 420 and is
            // 200 high.
            glScissor(GLint(x0), GLint(float(framebufferHeight) - y1), GLsizei(x1 - x0),
                      GLsizei(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, textureOf(cmd.GetTexID()));
            // IdxOffset counts indices while GL wants bytes: offset 30 becomes 60.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }

    endGlOverlay();
}

}  // namespace engine
