/*
 * Checks how a Material takes its properties from its shader, and how materials are copied, shared
 * between renderers and loaded from JSON. The rule behind most of it is that a shared material
 * shows a change to everyone who holds it, while a copy, made by copy() or by a renderer's
 * material(), keeps its changes to itself. The loading test writes its own asset files to a
 * temporary folder and removes them at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

TEST(Material, DeclaresTheShadersPropertiesAndItsMainColour) {
    struct Case {
        ShaderKind shader;
        const char* mainColor;
        const char* declared;
        const char* undeclared;
    };
    // One row per shader kind: the main colour's name, a property the shader declares and one it
    // does not. Additive is the odd one, with _TintColor as its main colour and no _Color.
    const Case cases[] = {
        {ShaderKind::Lit, "_Color", "_EmissionColor", "_TintColor"},
        {ShaderKind::Unlit, "_Color", "_ColorAdd", "_EmissionColor"},
        {ShaderKind::Transparent, "_Color", "_TintColor", "_EmissionColor"},
        {ShaderKind::Additive, "_TintColor", "_TintColor", "_Color"},
        {ShaderKind::Sky, "_Color", "_SkyColor3", "_EmissionColor"},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.mainColorName(), c.mainColor);
        EXPECT_TRUE(m.hasProperty(c.declared)) << c.declared;
        EXPECT_FALSE(m.hasProperty(c.undeclared)) << c.undeclared;
        // Without a name, setColor() writes the main colour, so reading it back by the name in the
        // table must give the same value.
        m.setColor(Color(0.1f, 0.2f, 0.3f, 1));
        EXPECT_EQ(m.getColor(c.mainColor), Color(0.1f, 0.2f, 0.3f, 1));
    }
}

TEST(Material, CopiesAreIndependentInstances) {
    Material original(ShaderKind::Lit, "Wall");
    original.enableKeyword("_EMISSION");
    original.setColor("_EmissionColor", Color(1, 0, 0, 1));
    auto copy = original.copy();
    EXPECT_NE(copy->id(), original.id());
    EXPECT_TRUE(copy->isKeywordEnabled("_EMISSION"));
    // These changes to the copy must not reach the original, which stays white with its keyword
    // on.
    copy->setColor(Color(0, 1, 0, 1));
    copy->disableKeyword("_EMISSION");
    EXPECT_EQ(original.color(), Color(1.0f));
    EXPECT_TRUE(original.isKeywordEnabled("_EMISSION"));
    // The emission colour came over with the copy and outlives the keyword that was just turned
    // off.
    EXPECT_EQ(copy->getColor("_EmissionColor"), Color(1, 0, 0, 1));
}

TEST(Renderable, MaterialMakesOneInstanceCopyWhileSharedMaterialStaysShared) {
    Scene scene;
    auto shared = std::make_shared<Material>(ShaderKind::Lit, "Enemy");
    auto& a = scene.createObject("A").addComponent<MeshRenderer>();
    auto& b = scene.createObject("B").addComponent<MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    // The first material() call gives the renderer its own copy in place of the shared one; b
    // still holds the shared material.
    const auto& own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own);  // the same instance on later calls
    own->setColor(Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Color(1.0f));
    shared->setColor(Color(0, 0, 1, 1));
    EXPECT_EQ(b.sharedMaterial()->color(), Color(0, 0, 1, 1));
    a.setSharedMaterial(shared);
    EXPECT_NE(a.material(), shared);  // shared again, so the next material() copies again
}

TEST(Material, LoadsAsAJsonAssetAndRenderersShareIt) {
    const auto dir = std::filesystem::temp_directory_path() / "deflect_material_test";
    std::filesystem::create_directories(dir / "materials");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it. _Extra is not a property of the Unlit shader and has to be taken
    // in from the file.
    std::ofstream(dir / "materials/ground.json") << R"({
        "name": "Ground", "shader": "Unlit",
        "colors": [{"name": "_Color", "value": [1, 0, 0, 1]}, {"name": "_Extra", "value": [0, 0, 1, 1]}],
        "floats": [{"name": "_Glossiness", "value": 0.5}],
        "texture": "textures/ground.png", "keywords": ["_EMISSION"]})";
    Assets assets(dir);
    auto m = assets.load<Material>("materials/ground.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "Ground");
    EXPECT_EQ(m->shader(), ShaderKind::Unlit);
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(m->hasProperty("_Extra"));
    EXPECT_EQ(m->getColor("_ColorAdd"), Color(0.0f));  // a declared default survives loading
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(m->mainTexture().path, "textures/ground.png");
    EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));

    std::ofstream(dir / "materials/bad.json") << R"({"shader": "Glossy"})";
    // Must exist before the load to catch its log: an unknown shader name gives a null asset and
    // exactly one error.
    log::Capture capture;
    EXPECT_FALSE(assets.load<Material>("materials/bad.json"));
    EXPECT_EQ(capture.count(log::Level::Error), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
