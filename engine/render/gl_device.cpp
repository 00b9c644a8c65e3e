/*
 * Draws a prepared DrawList with OpenGL ES 3.0. The constructor builds one program per shader kind
 * plus the fixed buffers, and ready() reports whether that worked. draw() clears the target,
 * paints the sky, uploads the frame's instance matrices and dynamic geometry once, then walks the
 * batches in order, setting the material and issuing one draw call for each. Meshes and textures
 * are uploaded on first use and cached by id; meshes that go unused are released again.
 * Construction, drawing and destruction all need the same GL context to be current.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// These must match the layout locations in the vertex shaders. A mat4 attribute takes four
// locations in a row, one per column.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4;  // model: 4..7
constexpr GLsizei kStride = sizeof(DynamicVertex);
// The attribute pointers and uploads rely on a vertex being 3 + 3 + 4 + 2 packed floats, 48 bytes,
// without padding.
static_assert(sizeof(DynamicVertex) == 12 * sizeof(float));

// The flat normal is not interpolated, so a triangle is lit evenly with the normal of one of its
// vertices. vDepth is the distance along the view axis, which the fog uses.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uView;
flat out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(aModel) * aNormal);
    vColor = aColor;
    vUv = aUv;
    vDepth = (uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

// Maps the screen's bottom edge to height 0 and its top edge to 1.
const char* kSkyVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out float vHeight;
void main() {
    vHeight = aPosition.y * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// Shared start of the four object shaders; it comes first because #version must open the source.
// fogFactor() returns 1 for no fog and 0 for full fog. Linear fog from 10 to 50 at depth 20 gives
// (50 - 20) / 40 = 0.75. If the end is not beyond the start, a hard edge at the start avoids
// dividing by zero or less.
const char* kFragmentHeader = R"(#version 300 es
precision highp float;
flat in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDepth;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec4 uColorAdd;
uniform vec4 uEmission;
uniform vec4 uFogColor;
uniform vec4 uFog;  // mode (0 none, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
float fogFactor() {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return uFog.z <= uFog.y ? step(vDepth, uFog.y)
                                              : clamp((uFog.z - vDepth) / (uFog.z - uFog.y), 0.0, 1.0);
    float d = uFog.w * max(vDepth, 0.0);
    return clamp(uFog.x < 2.5 ? exp(-d) : exp(-d * d), 0.0, 1.0);
}
)";

// uSunDirection points the way the light travels, so it is negated to face the sun. Surfaces
// turned away get ambient light alone, and the added and emitted colors are not affected by
// lighting.
const char* kLitBody = R"(
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    float diffuse = max(dot(normalize(vNormal), -uSunDirection), 0.0);
    vec3 rgb = albedo.rgb * (uAmbient + uSunColor * diffuse) + uColorAdd.rgb + uEmission.rgb;
    fragColor = vec4(mix(uFogColor.rgb, rgb, fogFactor()), 1.0);
}
)";

const char* kUnlitBody = R"(
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    fragColor = vec4(mix(uFogColor.rgb, albedo.rgb + uColorAdd.rgb, fogFactor()), 1.0);
}
)";

// Fog changes the color but leaves alpha alone, so blending still works on the material's own
// opacity.
const char* kTransparentBody = R"(
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * uTint * vColor;
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, fogFactor()), c.a);
}
)";

// Alpha is multiplied in here because the blend mode adds the color unscaled. Fog fades the result
// to black, which adds nothing; mixing in the fog color would brighten the background instead.
const char* kAdditiveBody = R"(
void main() {
    vec4 c = texture(uTexture, vUv) * uTint * vColor;
    fragColor = vec4(c.rgb * c.a * fogFactor(), 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision highp float;
in float vHeight;
uniform vec4 uSky1;
uniform vec4 uSky2;
uniform vec4 uSky3;
out vec4 fragColor;
void main() {
    float h = clamp(vHeight, 0.0, 1.0);
    vec3 c = h > 0.5 ? mix(uSky2.rgb, uSky1.rgb, (h - 0.5) * 2.0) : mix(uSky3.rgb, uSky2.rgb, h * 2.0);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

// A linked program with its uniform locations. One that the linked shader does not use stays at
// -1, which GL ignores when it is set.
struct GlDevice::Program {
    GLuint id = 0;
    GLint viewProjection = -1, view = -1, color = -1, tint = -1, colorAdd = -1, emission = -1,
          fogColor = -1, fog = -1, sunDirection = -1, sunColor = -1, ambient = -1, texture = -1,
          sky1 = -1, sky2 = -1, sky3 = -1;

    bool build(const char* vertex, const std::string& fragment, std::string& error) {
        id = buildGlProgram(vertex, fragment.c_str(), error);
        if (!id) return false;
        const auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        viewProjection = at("uViewProjection");
        view = at("uView");
        color = at("uColor");
        tint = at("uTint");
        colorAdd = at("uColorAdd");
        emission = at("uEmission");
        fogColor = at("uFogColor");
        fog = at("uFog");
        sunDirection = at("uSunDirection");
        sunColor = at("uSunColor");
        ambient = at("uAmbient");
        texture = at("uTexture");
        sky1 = at("uSky1");
        sky2 = at("uSky2");
        sky3 = at("uSky3");
        return error.empty();
    }
};

// The array is indexed by ShaderKind, so its size, the builds below and the loop in the destructor
// must change together with that enum. The builds share error_, which ready() hands out.
GlDevice::GlDevice() : programs_(new Program[5]) {
    const std::string header = kFragmentHeader;
    programs_[int(ShaderKind::Lit)].build(kVertexShader, header + kLitBody, error_);
    programs_[int(ShaderKind::Unlit)].build(kVertexShader, header + kUnlitBody, error_);
    programs_[int(ShaderKind::Transparent)].build(kVertexShader, header + kTransparentBody, error_);
    programs_[int(ShaderKind::Additive)].build(kVertexShader, header + kAdditiveBody, error_);
    programs_[int(ShaderKind::Sky)].build(kSkyVertexShader, kSkyFragment, error_);

    // Stands in for a missing texture: sampling white multiplies the color by 1, so the shaders
    // need no untextured variant.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    GLuint buffers[4];
    glGenBuffers(4, buffers);
    instanceBuffer_ = buffers[0];
    dynamicVertices_ = buffers[1];
    dynamicIndices_ = buffers[2];
    skyBuffer_ = buffers[3];
    // One oversized triangle: its long edge runs along x + y = 2 and just touches the corner (1,
    // 1), so the whole screen is inside.
    const float triangle[6] = {-1, -1, 3, -1, -1, 3};  // covers the screen
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
}

// Ids of 0, as left by a program that failed to build, are silently ignored by the GL delete
// calls.
GlDevice::~GlDevice() {
    for (int i = 0; i < 5; ++i) glDeleteProgram(programs_[i].id);
    for (auto& [id, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, name] : textures_) glDeleteTextures(1, &name);
    glDeleteTextures(1, &whiteTexture_);
    const GLuint buffers[4] = {instanceBuffer_, dynamicVertices_, dynamicIndices_, skyBuffer_};
    glDeleteBuffers(4, buffers);
}

bool GlDevice::ready(std::string& error) const {
    error = error_;
    return error_.empty();
}

// Returns the mesh's buffers, uploading them when the mesh is new or its version has changed. An
// upload alters the array and index buffer bindings, so draw() must bind what it needs after this
// call.
const GlDevice::GpuMesh& GlDevice::gpuMesh(const Mesh& mesh) {
    auto [it, inserted] = meshes_.try_emplace(mesh.id());
    GpuMesh& gpu = it->second;
    gpu.lastUsed = frame_;
    // A mesh edited without a change of version() keeps showing its old geometry.
    if (!inserted && gpu.version == mesh.version()) return gpu;
    gpu.version = mesh.version();
    // Interleaves the mesh's separate arrays. Where normals, colors or uvs run short, the
    // DynamicVertex defaults remain: normal (0, 0, -1), white and uv 0.
    staging_.assign(mesh.vertexCount(), DynamicVertex{});
    for (size_t i = 0; i < staging_.size(); ++i) {
        staging_[i].position = mesh.positions[i];
        if (i < mesh.normals.size()) staging_[i].normal = mesh.normals[i];
        if (i < mesh.colors.size()) staging_[i].color = mesh.colors[i];
        if (i < mesh.uvs.size()) staging_[i].uv = mesh.uvs[i];
    }
    if (inserted) {
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(DynamicVertex)),
                 staging_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    return gpu;
}

// A texture object set on the material wins over a path; the path is loaded only when there is
// none and assets are given. Uploading binds to the active texture unit, so the caller selects the
// unit first.
uint32_t GlDevice::gpuTexture(const Material& material, Assets* assets) {
    const TextureRef& ref = material.mainTexture();
    const Texture* texture = ref.texture.get();
    if (!texture && !ref.path.empty() && assets) {
        // The entry stays even if loading fails, so a bad path is logged once and not tried again
        // on every draw.
        auto [it, inserted] = loadedTextures_.try_emplace(ref.path);
        if (inserted) {
            std::string error;
            it->second = loadTexture(assets->resolvePath(ref.path), error);
            if (!it->second) log::error(error);
        }
        texture = it->second.get();
    }
    if (!texture || texture->width <= 0 || texture->height <= 0) return whiteTexture_;
    // Pixels are uploaded once per texture id, without a version check as for meshes, so new
    // contents need a new id.
    auto [it, inserted] = textures_.try_emplace(texture->id());
    if (inserted) {
        glGenTextures(1, &it->second);
        glBindTexture(GL_TEXTURE_2D, it->second);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->rgba.data());
        // The minification filter below reads mipmaps; without them the texture would be
        // incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return it->second;
}

// Camera, fog and light uniforms are the same for a whole frame, so they are set only when the
// program changes. Material colors, texture and blend state are set on every call.
void GlDevice::useMaterial(const Material& m, const RenderSettings& settings, Assets* assets) {
    const ShaderKind kind = m.shader();
    const Program& p = programs_[int(kind)];
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
        glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view_));
        // Shifted by one because the shader uses 0 for no fog: the first fog mode is sent as 1.
        const int fogMode = settings.fog ? int(settings.fogMode) + 1 : 0;
        glUniform4f(p.fog, float(fogMode), settings.fogStartDistance, settings.fogEndDistance,
                    settings.fogDensity);
        glUniform4fv(p.fogColor, 1, glm::value_ptr(settings.fogColor));
        glUniform3fv(p.sunDirection, 1, glm::value_ptr(glm::normalize(settings.sunDirection)));
        glUniform3fv(p.sunColor, 1, glm::value_ptr(Vec3(settings.sunColor)));
        glUniform3fv(p.ambient, 1, glm::value_ptr(Vec3(settings.ambientLight)));
        glUniform1i(p.texture, 0);
    }
    // Programs differ in the uniforms they use, so missing ones are skipped. Emission is sent as
    // zero unless its keyword is enabled, whatever color is stored.
    const auto set = [](GLint location, Color c) {
        if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(c));
    };
    set(p.color, m.getColor("_Color"));
    set(p.tint, m.getColor("_TintColor"));
    set(p.colorAdd, m.getColor("_ColorAdd"));
    set(p.emission, m.isKeywordEnabled("_EMISSION") ? m.getColor("_EmissionColor") : Color(0.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpuTexture(m, assets));
    switch (kind) {
        // Transparent surfaces are still tested against depth but do not write it, so they cannot
        // hide one another. Their back-to-front order comes from the draw list.
        case ShaderKind::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        // Source and target are simply summed, which relies on the shader having multiplied in
        // alpha.
        case ShaderKind::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
        // GL state carries over from the previous batch, so opaque kinds must switch blending off
        // and depth writes back on.
        default:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
    }
}

void GlDevice::draw(const DrawList& list, const RenderSettings& settings, const Camera& camera,
                    const Material* sky, int width, int height, Assets* assets) {
    ++frame_;
    // Forces the first material to set the frame's uniforms again, as camera and settings may have
    // changed. The sky also switches programs without updating current_.
    current_ = nullptr;
    view_ = camera.worldToCameraMatrix();
    viewProjection_ = camera.projectionMatrix() * view_;

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);  // mirrored objects stay visible; depth sorts the rest
    // glClear() obeys the depth mask, so writes must be on or the old depth values would survive.
    glDepthMask(GL_TRUE);
    const Color clear = camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (sky) {
        const Program& p = programs_[int(ShaderKind::Sky)];
        glUseProgram(p.id);
        glUniform4fv(p.sky1, 1, glm::value_ptr(sky->getColor("_SkyColor1")));
        glUniform4fv(p.sky2, 1, glm::value_ptr(sky->getColor("_SkyColor2")));
        glUniform4fv(p.sky3, 1, glm::value_ptr(sky->getColor("_SkyColor3")));
        // With the depth test off no depth is written either, so everything drawn later can cover
        // the sky.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    const auto& instances = list.instances();
    // All matrices go up in one buffer, and batches find theirs by byte offset, since GLES 3.0 has
    // no draw call with a base instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);
    const auto& vertices = list.dynamicVertices();
    const auto& indices = list.dynamicIndices();
    // With no vertices the upload is skipped. A dynamic batch may still exist, for a trail of a
    // single point, but its index count is 0 and it draws nothing.
    if (!vertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(DynamicVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
    }

    for (GLuint a = kPosition; a <= kUv; ++a) glEnableVertexAttribArray(a);
    // glVertexAttribPointer() remembers the array buffer bound at the time of the call. The bind
    // must therefore come first, and binding the instance buffer later leaves these four
    // attributes alone.
    const auto pointVertices = [](GLuint vbo) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, normal)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    };

    for (const DrawBatch& b : list.batches()) {
        useMaterial(*b.material, settings, assets);
        if (b.mesh) {
            const GpuMesh& gpu = gpuMesh(*b.mesh);
            pointVertices(gpu.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // Feeds the matrix as four columns of 16 bytes each. With firstInstance 3, column 2
            // starts at 3 * 64 + 2 * 16 = 224. The divisor of 1 advances it per instance, not per
            // vertex.
            for (GLuint c = 0; c < 4; ++c) {
                glEnableVertexAttribArray(kModel + c);
                glVertexAttribPointer(
                    kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                    reinterpret_cast<void*>(b.firstInstance * sizeof(Mat4) + c * sizeof(Vec4)));
                glVertexAttribDivisor(kModel + c, 1);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
            const SubMesh range = b.mesh->subMesh(b.subMesh);
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(range.indexStart * sizeof(uint32_t)),
                                    GLsizei(b.instanceCount));
        } else {
            pointVertices(dynamicVertices_);
            // Trail and particle vertices are used as world positions, so the model matrix must be
            // the identity. A disabled attribute array reads a constant instead, set here column
            // by column.
            for (GLuint c = 0; c < 4; ++c) {
                glDisableVertexAttribArray(kModel + c);
                Vec4 column(0.0f);
                column[int(c)] = 1.0f;
                glVertexAttrib4fv(kModel + c, glm::value_ptr(column));
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
        }
    }
    // Leaves the attributes off so that the next sky draw, which feeds only location 0, does not
    // read from mesh buffers. The depth mask and blending also return to their defaults.
    for (GLuint a = kPosition; a <= kModel + 3; ++a) glDisableVertexAttribArray(a);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (frame_ % 600 == 0) releaseUnused();
}

// Runs every 600 frames and frees meshes idle for more than 600. One last drawn in frame 1 has
// been idle for 599 at frame 600 and stays; it goes at frame 1200. Textures are kept until the
// device is destroyed.
void GlDevice::releaseUnused() {
    // Meshes not drawn for a while are likely gone; they are uploaded again if they come back.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > 600) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
