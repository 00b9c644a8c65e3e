/*
 * Checks the ambiance list in two passes and gathers one line per problem. The special materials
 * come first, because the themes' colours are looked up among their ids; then each theme and its
 * fire variant go through the same checks.
 */
#include "game/validation/ambiance_problems.h"

#include <set>

#include "game/ambiance/ambiance_def.h"

namespace game {
namespace {

void themeProblems(const engine::AssetRef<AmbianceDef>& theme, const std::set<std::string>& ids,
                   const std::string& path, std::vector<std::string>& out) {
    const std::string name = "ambiance " + theme.path();
    for (const SpecialColorDef& colour : theme->specialColors)
        if (!ids.contains(colour.id))
            out.push_back(path + ": " + name + " colours the special material \"" + colour.id +
                          "\", which specialsMatRef does not define");
    for (const SpecialPrefabDef& prefab : theme->specialPrefabs)
        if (!prefab.prefab)
            out.push_back(path + ": " + name + " names no template for its decoration \"" +
                          prefab.id + "\"");
}

}  // namespace

std::vector<std::string> AmbianceListProblems(const AmbiancesDef& def, const std::string& path) {
    std::vector<std::string> out;
    std::set<std::string> ids;
    for (const SpecialMatDef& special : def.specialsMatRef) {
        if (!special.materialRef)
            out.push_back(path + ": the special material \"" + special.id +
                          "\" has no reference material");
        // The id is kept even when its material is missing, so colours that use it are not
        // reported as undefined as well.
        ids.insert(special.id);
    }
    if (def.ambiances.empty()) out.push_back(path + ": lists no ambiance; at least one is needed");
    for (size_t i = 0; i < def.ambiances.size(); ++i) {
        const engine::AssetRef<AmbianceDef>& theme = def.ambiances[i];
        if (!theme) {
            out.push_back(path + ": ambiances[" + std::to_string(i) + "] names no ambiance");
            // An empty entry has no theme to look into, and themeProblems reads through the
            // reference it gets.
            continue;
        }
        themeProblems(theme, ids, path, out);
        // Only one level is followed: a fire variant's own variant is not visited, so themes that
        // refer to each other cannot loop.
        if (theme->fireAmbiance) themeProblems(theme->fireAmbiance, ids, path, out);
    }
    return out;
}

}  // namespace game
