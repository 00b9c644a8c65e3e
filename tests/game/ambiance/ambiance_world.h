/*
 * Supplies the ambiance tests with a controller that can be driven without asset files or a
 * window. The helpers build themes in memory and wrap them in references with made-up paths, and
 * AmbianceWorld collects the materials and themes in one shared definition. A test adds any
 * further special material first, then calls make, which activates the controller on that
 * definition. From then on the test can edit the definition through its shared pointer, and reads
 * results from the renderer, the ground shade and the count of change events.
 */
#pragma once
// A scene with a headless renderer and an ambiance controller over themes made in code:
// special materials "ground" (lit) and "glow" (additive), a sky material, and themes named
// after their paths.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/ambiance/register_ambiance_types.h"
#include "toolkit/core/register_core_types.h"

namespace ambiance_test {

using AmbianceRef = engine::AssetRef<game::AmbianceDef>;

inline engine::Color grey(float v) {
    return {v, v, v, 1.0f};
}

// A theme whose every colour is grey(v), "ground" included.
inline std::shared_ptr<game::AmbianceDef> theme(float v) {
    auto def = std::make_shared<game::AmbianceDef>();
    def->skyColor1 = def->skyColor2 = def->skyColor3 = def->fogColor = grey(v);
    game::SpecialColorDef ground;
    ground.id = "ground";
    ground.color = ground.colorAdd = ground.colorEmission = grey(v);
    def->specialColors.push_back(ground);
    return def;
}

inline AmbianceRef ref(std::shared_ptr<game::AmbianceDef> def, const std::string& name) {
    return AmbianceRef(std::move(def), "config/ambiances/" + name + ".json");
}

struct AmbianceWorld {
    AmbianceWorld() {
        toolkit::registerToolkitCoreTypes();
        game::registerAmbianceTypes();
        // The scene receives a plain pointer to the renderer member, and the controller needs this
        // service to install its sky, so it is set before any controller exists.
        scene.setService<engine::Renderer>(&renderer);
        def = std::make_shared<game::AmbiancesDef>();
        groundRef = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Ground");
        groundRef->setMainTexture(engine::TextureRef{"textures/sand.png", nullptr});
        glowRef = std::make_shared<engine::Material>(engine::ShaderKind::Additive, "Glow");
        addSpecial("ground", groundRef);
        addSpecial("glow", glowRef);
    }
    // Entries are appended without a check for duplicates, which lets tests list the same id
    // twice. Call it before make, since the copies are taken at setup.
    void addSpecial(const std::string& id, std::shared_ptr<engine::Material> material) {
        game::SpecialMatDef special;
        special.id = id;
        special.materialRef = engine::AssetRef<engine::Material>(material, id + ".json");
        def->specialsMatRef.push_back(special);
    }
    // The controller over `themes`, created as the scene would.
    game::AmbianceController& make(std::vector<AmbianceRef> themes, bool withSky = true) {
        def->ambiances = std::move(themes);
        engine::GameObject& object = scene.createObject("Ambiance");
        // The object stays inactive while the component is filled in. Setup runs on activation, so
        // the definition and the sky reference must be in place by then.
        object.setActive(false);
        auto& c = object.addComponent<game::AmbianceController>();
        c.ambiancesDef = engine::AssetRef<game::AmbiancesDef>(def, "config/ambiances.json");
        if (withSky)
            c.skyMatRef = engine::AssetRef<engine::Material>(
                std::make_shared<engine::Material>(engine::ShaderKind::Sky, "Sky"), "sky.json");
        // Added before activation, so a change raised during setup would be counted too; the tests
        // expect the count to be 0 after make.
        c.OnAmbianceChange.addListener(object, [this] { ++changes; });
        object.setActive(true);
        controller = &c;
        return c;
    }
    // Reads the red channel, which is enough because the themes here are grey. It needs make to
    // have run, as the controller pointer is null until then.
    float groundShade() const { return controller->GetSpecialMat("ground")->color().r; }

    // Declared before the scene so that it is destroyed after it: the scene holds a pointer to it.
    engine::Renderer renderer;
    engine::Scene scene;
    std::shared_ptr<game::AmbiancesDef> def;
    std::shared_ptr<engine::Material> groundRef;
    std::shared_ptr<engine::Material> glowRef;
    game::AmbianceController* controller = nullptr;
    int changes = 0;
};

}  // namespace ambiance_test
