#pragma once
// A section template checked the way the game would build it: instantiated in a scratch scene
// under the configuration, its ground built, then its tiles, spawners and patrols looked at.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/section_template.h"

namespace engine {
class Assets;
}

namespace game {

struct CoreDef;

inline constexpr std::string_view kWhileBuilding = ": while building it: ";

// One line per problem, each naming the section's file and the section or the object path:
// what SectionProblems finds (no Section, no ground, no START or END tile), log lines written
// while it is built ("<file>: while building it: <line>"), more than one START or END tile, no
// walkable path from START to END, spawners with no enemy to create, spawners and patrol points off
// the ground or inside a border wall, patrol points the spawned enemy cannot walk to or never
// reaches; then what is logged as each spawner creates its enemy.
std::vector<std::string> InstantiatedSectionProblems(const SectionTemplate& section,
                                                     const engine::AssetRef<CoreDef>& def,
                                                     engine::Assets& assets);

}  // namespace game
