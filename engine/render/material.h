#pragma once
// Materials: a shader kind with named colour and float properties, a main texture and keywords.
//
// Materials are shared: every renderer holding the same std::shared_ptr<Material> shows a change
// made to it. copy() makes an independent instance. The properties a shader kind declares:
//   Lit          "_Color", "_ColorAdd", "_EmissionColor" (used with the keyword "_EMISSION");
//                flat shaded by the sun, fogged
//   Unlit        "_Color", "_ColorAdd"; fogged
//   Transparent  "_Color", "_TintColor"; alpha blended, fogged
//   Additive     "_TintColor" (its main colour); added to what is behind
//   Sky          "_SkyColor1" (top of the screen), "_SkyColor2" (middle), "_SkyColor3" (bottom)
// Setting an undeclared property stores it (hasProperty then reports it) but no shader reads it.
//
// As a JSON asset:
//   {"name": "Ground", "shader": "Lit", "colors": [{"name": "_Color", "value": [1, 0, 0, 1]}],
//    "floats": [{"name": "_Glossiness", "value": 0.5}], "texture": "textures/ground.png",
//    "keywords": ["_EMISSION"], "renderQueue": -1}
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"
#include "engine/render/unique_id.h"

namespace engine {

class FieldVisitor;

enum class ShaderKind { Lit, Unlit, Transparent, Additive, Sky };
std::span<const std::string_view> enumNames(ShaderKind);

// Draw order buckets, lowest first.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueTransparent = 3000;

struct ColorProperty {
    std::string name;
    Color value{0.0f};
    void visitFields(FieldVisitor& v);
};

struct FloatProperty {
    std::string name;
    float value = 0;
    void visitFields(FieldVisitor& v);
};

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "");

    // An independent instance with the same values (and a new identity).
    std::shared_ptr<Material> copy() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind shader) { shader_ = shader; }

    // The main colour: "_TintColor" for Additive, "_Color" otherwise.
    std::string_view mainColorName() const;
    Color color() const { return getColor(mainColorName()); }
    void setColor(Color c) { setColor(mainColorName(), c); }

    bool hasProperty(std::string_view name) const;
    // The value set, else the shader's default, else transparent black.
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);

    const TextureRef& mainTexture() const { return mainTexture_; }
    void setMainTexture(TextureRef texture) { mainTexture_ = std::move(texture); }
    void setMainTexture(std::shared_ptr<const Texture> texture) {
        mainTexture_ = TextureRef{"", std::move(texture)};
    }

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;

    // The shader's bucket unless renderQueue was set (>= 0).
    int renderQueue() const;
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    bool isTransparent() const { return renderQueue() >= kQueueTransparent; }

    // Identity for batching: a copy is a different material.
    uint32_t id() const { return id_.value(); }

    void visitFields(FieldVisitor& v);

private:
    std::string name_;
    ShaderKind shader_;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    TextureRef mainTexture_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
    UniqueId id_;
};

}  // namespace engine
