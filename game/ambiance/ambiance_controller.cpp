/*
 * Turns a level index, a forced theme or a theme tried from the editor into a call to SetAmbiance,
 * which writes the look and then fires OnAmbianceChange. AwakeInstance has to run first, because
 * it makes the private sky and special materials that SetAmbiance colours. SetAmbianceIndex asks
 * SelectAmbiance for a theme unless one is forced, while TryAmbiance and UpdateCameraAmbiance skip
 * that choice and leave the recorded index and fire flag alone. Every route ends with the theme in
 * CurrentAmbiance, where the listeners look it up.
 */
#include "game/ambiance/ambiance_controller.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

int ambianceSlot(int index, int sectionsPerAmbiance, int count) {
    const int slot = (index / std::max(sectionsPerAmbiance, 1)) % count;
    // With 3 sections per ambiance and 4 themes, index 7 gives 7 / 3 = 2 and index 13 gives 4 % 4
    // = 0. Division truncates towards zero, so index -1 also gives 0, while -3 gives -1, which
    // becomes 3.
    return slot < 0 ? slot + count : slot;
}

namespace {

// The theme as the controller's list names it (an unnamed one when it is not listed there).
void tryTheme(const AmbianceDef& def, engine::Scene& scene, bool fire) {
    AmbianceController* controller = AmbianceController::Instance(scene);
    // A theme that no shared_ptr owns gives an expired pointer here and is turned away;
    // shared_from_this would throw instead.
    const std::weak_ptr<const AmbianceDef> self = def.weak_from_this();
    if (!controller || self.expired()) return;
    std::string path;
    if (controller->ambiancesDef)
        for (const engine::AssetRef<AmbianceDef>& listed : controller->ambiancesDef->ambiances) {
            if (listed.get() == &def) path = listed.path();
            // Fire variants are matched too, so that one tried on its own keeps its path. The path
            // is what ambianceName takes the name in the error messages from.
            if (listed && listed->fireAmbiance.get() == &def) path = listed->fireAmbiance.path();
        }
    controller->TryAmbiance(engine::AssetRef<AmbianceDef>(self.lock(), path), fire);
}

}  // namespace

void AmbianceDef::Try(engine::Scene& scene) const {
    tryTheme(*this, scene, false);
}

void AmbianceDef::TryFire(engine::Scene& scene) const {
    tryTheme(*this, scene, true);
}

AmbianceController::AmbianceController() = default;
AmbianceController::~AmbianceController() = default;

// SkyMat and SpecialMats are not visited, since AwakeInstance builds them from skyMatRef and
// ambiancesDef.
void AmbianceController::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "ambiancesDef", ambiancesDef);
    engine::visit(v, "skyMatRef", skyMatRef);
    engine::visit(v, "dirLight", dirLight);
    engine::visit(v, "camera", camera);
    engine::visit(v, "debugColors", debugColors);
    engine::visit(v, "changeAmbianceSectionCount", changeAmbianceSectionCount,
                  engine::Limits<int>{1, kMaxAmbianceSectionCount});
    engine::visit(v, "forcedAmbiance", forcedAmbiance);
    engine::visit(v, "CurrentAmbiance", CurrentAmbiance, engine::kFieldRuntime);
    engine::visit(v, "currentAmbianceIdx", currentAmbianceIdx, engine::kFieldRuntime);
    engine::visit(v, "currentlyOnFire", currentlyOnFire, engine::kFieldRuntime);
    engine::visit(v, "OnAmbianceChange", OnAmbianceChange);
}

void AmbianceController::AwakeInstance() {
    SpecialMats.clear();
    if (ambiancesDef) {
        for (const SpecialMatDef& special : ambiancesDef->specialsMatRef) {
            if (!special.materialRef) {
                engine::log::error("AmbianceController: the special material " + special.id +
                                       " has no reference material",
                                   this);
                continue;
            }
            // The copy keeps theme colours and textures out of the reference material, whose main
            // texture ApplySpecialColor reads again later. A reference named "Lit" with the id
            // "ground" gives a copy named "Lit_ground".
            std::shared_ptr<engine::Material> copy = special.materialRef->copy();
            copy->setName(copy->name() + "_" + special.id);
            SpecialMats[special.id] = std::move(copy);
        }
    }
    if (skyMatRef) {
        SkyMat = skyMatRef->copy();
        // Installing once is enough: SetAmbiance writes colours into this same SkyMat and never
        // replaces it.
        installSky();
    }
}

std::shared_ptr<engine::Material> AmbianceController::GetSpecialMat(std::string_view id) const {
    const auto it = SpecialMats.find(id);
    return it == SpecialMats.end() ? nullptr : it->second;
}

engine::AssetRef<AmbianceDef> AmbianceController::SelectAmbiance(int index) const {
    const auto* list = ambiancesDef ? &ambiancesDef->GetAmbiancesList() : nullptr;
    if (!list || list->empty()) {
        engine::log::error(
            "AmbianceController: no ambiance to choose from (the list is empty); "
            "the previous look is kept",
            this);
        return {};
    }
    // This only reports the value; the clamp to 1 is made in ambianceSlot, and the choice goes on.
    if (changeAmbianceSectionCount < 1)
        engine::log::error("AmbianceController: changeAmbianceSectionCount is " +
                               std::to_string(changeAmbianceSectionCount) + ", below 1; taken as 1",
                           this);
    // The empty list was turned away above, so the count is at least 1, as ambianceSlot needs for
    // its remainder.
    const int slot =
        ambianceSlot(index, changeAmbianceSectionCount, static_cast<int>(list->size()));
    const engine::AssetRef<AmbianceDef>& chosen = (*list)[static_cast<size_t>(slot)];
    // A missing entry is not replaced by a neighbour: the empty result makes SetAmbianceIndex skip
    // SetAmbiance, so no colour is written and no event fires.
    if (!chosen) {
        engine::log::error("AmbianceController: ambiance " + std::to_string(slot) +
                               " of the list (" +
                               (chosen.path().empty() ? "empty" : chosen.path()) +
                               ") is missing; the previous look is kept",
                           this);
        return {};
    }
    return chosen;
}

void AmbianceController::SetAmbianceIndex(int index, bool onFire, bool forceReload) {
    // The first request of a fresh controller has nothing to compare with: it applies.
    if (!forceReload && CurrentAmbiance && index == currentAmbianceIdx && onFire == currentlyOnFire)
        return;
    // The request is recorded before the choice is made, even if no theme comes of it.
    // ForceAmbiance relies on these two values to apply the last request again.
    currentlyOnFire = onFire;
    currentAmbianceIdx = index;
    const engine::AssetRef<AmbianceDef> ambiance =
        forcedAmbiance ? forcedAmbiance : SelectAmbiance(index);
    if (ambiance) SetAmbiance(ambiance, onFire);
}

void AmbianceController::ForceAmbiance(const engine::AssetRef<AmbianceDef>& amb) {
    forcedAmbiance = amb;
    // The index and fire flag are the recorded ones, so without forceReload this would count as a
    // repeat and return early. With an empty amb the theme of the current index comes back.
    SetAmbianceIndex(currentAmbianceIdx, currentlyOnFire, true);
}

// Since the index state stays as it was, asking SetAmbianceIndex for the same index and fire flag
// without forceReload leaves the tried theme in place.
void AmbianceController::TryAmbiance(const engine::AssetRef<AmbianceDef>& ambianceDef,
                                     bool onFire) {
    if (ambianceDef) SetAmbiance(ambianceDef, onFire);
}

void AmbianceController::UpdateCameraAmbiance(engine::Camera* cam) {
    camera = cam;
    // Applies the whole theme again, so the OnAmbianceChange listeners run here too.
    if (CurrentAmbiance) SetAmbiance(CurrentAmbiance, currentlyOnFire);
}

void AmbianceController::SetAmbiance(const engine::AssetRef<AmbianceDef>& def, bool fire) {
    // CurrentAmbiance keeps the theme itself even when its fire variant supplies the colours
    // below. A later call can then find the variant again or go back to the plain colours, and the
    // listeners look up their entries in the base theme.
    CurrentAmbiance = def;
    const engine::AssetRef<AmbianceDef>* source = &def;
    // An empty path means the theme names no variant, and its own colours are used without a
    // message. A path whose asset is missing is an error, with the same fallback.
    if (fire && !def->fireAmbiance.path().empty()) {
        if (def->fireAmbiance) {
            source = &def->fireAmbiance;
        } else {
            engine::log::error("AmbianceController: the fire variant " + def->fireAmbiance.path() +
                                   " of " + ambianceName(def) +
                                   " is missing; its own colours are used",
                               this);
        }
    }
    const AmbianceDef& colours = **source;
    setFog(colours.fogColor);
    ApplySpecialColor(colours, ambianceName(*source));
    if (SkyMat) {
        // One debug colour replaces all three gradient colours, which makes the sky a single flat
        // colour.
        const auto debugSky = debugColors.find(_debugSkyColorKey);
        const bool debug = debugSky != debugColors.end();
        SkyMat->setColor("_SkyColor1", debug ? debugSky->second : colours.skyColor1);
        SkyMat->setColor("_SkyColor2", debug ? debugSky->second : colours.skyColor2);
        SkyMat->setColor("_SkyColor3", debug ? debugSky->second : colours.skyColor3);
    }
    // Fired last, so that listeners find CurrentAmbiance, the fog and the materials already
    // updated.
    OnAmbianceChange.invoke();
}

void AmbianceController::ApplySpecialColor(const AmbianceDef& source, std::string_view sourceName) {
    for (const SpecialColorDef& sc : source.specialColors) {
        const std::shared_ptr<engine::Material> mat = GetSpecialMat(sc.id);
        // An unknown id costs only its own entry; the remaining colours are still applied.
        if (!mat) {
            engine::log::error("Ambiance " + std::string(sourceName) +
                                   " is trying to set undefined special material " + sc.id +
                                   ". Please check ambiance or define it in AmbianceController ",
                               this);
            continue;
        }
        // A debug colour takes the place of the entry's tint, added and emission colours, and the
        // main texture is removed. The continue keeps the theme's own values from being written
        // over it.
        if (const auto debug = debugColors.find(sc.id); debug != debugColors.end()) {
            mat->setColor("_TintColor", debug->second);
            mat->setColor("_ColorAdd", debug->second);
            mat->setColor("_EmissionColor", debug->second);
            mat->setMainTexture(engine::TextureRef{});
            continue;
        }
        mat->setColor(sc.color);
        // The reference materials can differ in their properties, so each of these is written only
        // where the material has it.
        if (mat->hasProperty("_TintColor")) mat->setColor("_TintColor", sc.color);
        if (mat->hasProperty("_ColorAdd")) mat->setColor("_ColorAdd", sc.colorAdd);
        if (mat->hasProperty("_EmissionColor")) {
            mat->enableKeyword("_EMISSION");
            mat->setColor("_EmissionColor", sc.colorEmission);
        }
        if (!sc.texture.empty()) {
            mat->setMainTexture(engine::TextureRef{sc.texture, nullptr});
            continue;
        }
        // Puts back the reference's texture, so that one an earlier theme set does not stay.
        if (!ambiancesDef) continue;
        // The first definition with this id decides; if it has no reference material, the texture
        // stays as it is.
        for (const SpecialMatDef& special : ambiancesDef->specialsMatRef) {
            if (special.id != sc.id) continue;
            if (special.materialRef) mat->setMainTexture(special.materialRef->mainTexture());
            break;
        }
    }
}

void AmbianceController::installSky() {
    if (auto* renderer = scene().service<engine::Renderer>()) renderer->settings().skybox = SkyMat;
}

void AmbianceController::setFog(engine::Color color) {
    if (auto* renderer = scene().service<engine::Renderer>()) renderer->settings().fogColor = color;
}

}  // namespace game
