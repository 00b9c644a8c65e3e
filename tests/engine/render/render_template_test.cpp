/*
 * Follows a template from JSON files to live objects and checks what its copies share. The
 * template names its material by path, Assets loads it, and two instantiate() calls must end up
 * with the same material asset and the same built-in box mesh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"

namespace engine {
namespace {

TEST(RenderTemplates, CopiesShareTheMaterialAssetAndThePrimitiveMesh) {
    // Has to run before the template is loaded and instantiated, because the JSON names its
    // components by type.
    registerRenderTypes();
    const auto dir = std::filesystem::temp_directory_path() / "deflect_render_template_test";
    std::filesystem::create_directories(dir / "materials");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "materials/red.json")
        << R"({"shader": "Lit", "colors": [{"name": "_Color", "value": [1, 0, 0, 1]}]})";
    std::ofstream(dir / "templates/crate.json") << R"({"name": "Crate", "components": [
        {"type": "MeshFilter", "primitive": "Box"},
        {"type": "MeshRenderer", "materials": ["materials/red.json"], "sortingOrder": 2}]})";
    Assets assets(dir);
    auto crate = assets.load<Template>("templates/crate.json");
    ASSERT_TRUE(crate);
    // The scene is given the same Assets that loaded the template, whose material path is relative
    // to that folder.
    Scene scene(&assets);
    GameObject& a = instantiate(*crate, scene, nullptr);
    GameObject& b = instantiate(*crate, scene, nullptr);
    auto* ra = a.getComponent<MeshRenderer>();
    auto* rb = b.getComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->sortingOrder, 2);
    ASSERT_EQ(ra->sharedMaterials().size(), 1u);
    // Compares pointers, not colours: both copies hold one material asset.
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    EXPECT_EQ(ra->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ra->meshFilter()->sharedMesh(), primitiveMesh(PrimitiveType::Box));
    ra->material()->setColor(Color(0, 1, 0, 1));  // an instance: b keeps the shared red
    EXPECT_EQ(rb->sharedMaterial()->color(), Color(1, 0, 0, 1));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
