/*
 * Stores a material's properties as short name-value lists, searched linearly, on top of defaults
 * that depend on its shader kind. Reads look in the stored list first and then in the declared
 * defaults, while writes touch just the stored list. Draw order comes from the shader kind too,
 * unless a queue was set explicitly. The field visitors expose the stored state by name, so
 * defaults that were not overridden do not appear among the visited colours.
 */
#include "engine/core/fields.h"
#include "engine/render/material.h"

#include <algorithm>
#include <array>

namespace engine {

std::span<const std::string_view> enumNames(ShaderKind) {
    // Kept in the order of the ShaderKind enumerators, so that position i names the enumerator
    // with value i.
    static constexpr std::array<std::string_view, 5> names = {"Lit", "Unlit", "Transparent",
                                                              "Additive", "Sky"};
    return names;
}

void ColorProperty::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "value", value);
}

void FloatProperty::visitFields(FieldVisitor& v) {
    visit(v, "name", name);
    visit(v, "value", value);
}

namespace {

struct DeclaredColor {
    std::string_view name;
    Color value;
};

// The tables are static because the returned span only points at them. A new shader kind needs a
// table and a case here; a value outside the cases gets an empty span, meaning nothing is
// declared.
std::span<const DeclaredColor> declaredColors(ShaderKind shader) {
    static constexpr Color white(1.0f), clear(0.0f), black(0, 0, 0, 1);
    static const DeclaredColor lit[] = {
        {"_Color", white}, {"_ColorAdd", clear}, {"_EmissionColor", black}};
    static const DeclaredColor unlit[] = {{"_Color", white}, {"_ColorAdd", clear}};
    static const DeclaredColor transparent[] = {{"_Color", white}, {"_TintColor", white}};
    static const DeclaredColor additive[] = {{"_TintColor", white}};
    static const DeclaredColor sky[] = {{"_SkyColor1", Color(0.35f, 0.6f, 1.0f, 1.0f)},
                                        {"_SkyColor2", Color(0.75f, 0.85f, 1.0f, 1.0f)},
                                        {"_SkyColor3", Color(1.0f, 1.0f, 1.0f, 1.0f)}};
    switch (shader) {
        case ShaderKind::Lit:
            return lit;
        case ShaderKind::Unlit:
            return unlit;
        case ShaderKind::Transparent:
            return transparent;
        case ShaderKind::Additive:
            return additive;
        case ShaderKind::Sky:
            return sky;
    }
    return {};
}

// The pointer leads into the vector itself, so callers can write through it, but adding an element
// may invalidate it.
template <class List>
auto* findByName(List& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

Material::Material(ShaderKind shader, std::string name) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::copy() const {
    return std::make_shared<Material>(*this);
}

std::string_view Material::mainColorName() const {
    return shader_ == ShaderKind::Additive ? "_TintColor" : "_Color";
}

bool Material::hasProperty(std::string_view name) const {
    // A declared colour counts even if it was not set. Floats have no declared table, so they are
    // reported only once stored.
    for (const DeclaredColor& d : declaredColors(shader_))
        if (d.name == name) return true;
    return findByName(colors_, name) || findByName(floats_, name);
}

Color Material::getColor(std::string_view name) const {
    // A stored colour wins over the default. On a Lit material "_Color" reads white until it is
    // set; an unknown name falls through to the zero colour.
    if (const ColorProperty* p = findByName(colors_, name)) return p->value;
    for (const DeclaredColor& d : declaredColors(shader_))
        if (d.name == name) return d.value;
    return Color(0.0f);
}

void Material::setColor(std::string_view name, Color value) {
    // Overwriting in place keeps one entry per name, which matters because lookups stop at the
    // first match.
    if (ColorProperty* p = findByName(colors_, name)) {
        p->value = value;
    } else {
        colors_.push_back({std::string(name), value});
    }
}

float Material::getFloat(std::string_view name) const {
    const FloatProperty* p = findByName(floats_, name);
    return p ? p->value : 0.0f;
}

void Material::setFloat(std::string_view name, float value) {
    if (FloatProperty* p = findByName(floats_, name)) {
        p->value = value;
    } else {
        floats_.push_back({std::string(name), value});
    }
}

void Material::enableKeyword(std::string_view keyword) {
    // The check prevents duplicates, so enabling twice still takes one disable to undo.
    if (!isKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::renderQueue() const {
    // Zero is a valid explicit queue; any negative value means the queue follows the shader kind,
    // even after setShader.
    if (renderQueue_ >= 0) return renderQueue_;
    switch (shader_) {
        case ShaderKind::Sky:
            return kQueueBackground;
        case ShaderKind::Transparent:
        case ShaderKind::Additive:
            return kQueueTransparent;
        default:
            return kQueueOpaque;
    }
}

void Material::visitFields(FieldVisitor& v) {
    visit(v, "name", name_);
    visit(v, "shader", shader_);
    visit(v, "colors", colors_);
    visit(v, "floats", floats_);
    // Only the texture's path is visited, not the texture object held beside it.
    visit(v, "texture", mainTexture_.path);
    visit(v, "keywords", keywords_);
    visit(v, "renderQueue", renderQueue_);
}

}  // namespace engine
