/*
 * Lists the fields of the ambiance configuration for the engine's field visitor, finds a theme's
 * entries by id and derives the short name used in messages. The strings given to engine::visit
 * are the keys of the configuration format, so changing one means changing the content files as
 * well.
 */
#include "game/ambiance/ambiance_def.h"

#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"

namespace game {
namespace {

// Scans in list order, so the first of several equal ids wins. The result points into the list
// itself and is valid only until that list changes or is destroyed.
template <class Def>
const Def* findById(const std::vector<Def>& list, std::string_view id) {
    for (const Def& def : list)
        if (def.id == id) return &def;
    return nullptr;
}

}  // namespace

void SpecialColorDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "id", id);
    engine::visit(v, "color", color);
    engine::visit(v, "colorAdd", colorAdd);
    engine::visit(v, "colorEmission", colorEmission);
    engine::visit(v, "texture", texture);
}

void SpecialPrefabDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "id", id);
    engine::visit(v, "prefab", prefab);
    engine::visit(v, "offsetMin", offsetMin);
    engine::visit(v, "offsetMax", offsetMax);
}

const SpecialColorDef* AmbianceDef::GetSpecialColor(std::string_view id) const {
    return findById(specialColors, id);
}

const SpecialPrefabDef* AmbianceDef::GetSpecialPrefab(std::string_view id) const {
    return findById(specialPrefabs, id);
}

void AmbianceDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "skyColor1", skyColor1);
    engine::visit(v, "skyColor2", skyColor2);
    engine::visit(v, "skyColor3", skyColor3);
    engine::visit(v, "fogColor", fogColor);
    engine::visit(v, "specialColors", specialColors);
    engine::visit(v, "specialPrefabs", specialPrefabs);
    engine::visit(v, "fireAmbiance", fireAmbiance);
}

void SpecialMatDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "id", id);
    engine::visit(v, "materialRef", materialRef);
}

void AmbiancesDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "ambiances", ambiances);
    engine::visit(v, "specialsMatRef", specialsMatRef);
}

// The path "config/ambiances/lava_fire.json" gives "lava_fire". An empty path, as tryTheme passes
// for a theme the list does not hold, gives an empty name.
std::string ambianceName(const engine::AssetRef<AmbianceDef>& ambiance) {
    return std::filesystem::path(ambiance.path()).stem().string();
}

}  // namespace game
