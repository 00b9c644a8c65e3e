#pragma once
// What keeps the level bands of a configuration from drawing the sections they name.
#include <string>
#include <vector>

namespace game {

struct CoreDef;

// One line per problem, each "<file>: <field path>: <what is wrong>": no band at all, empty
// section entries, a band that draws from an empty section list, and difficulty pools of
// drawing bands that name a difficulty no section of `sections` has (a pool with nothing to
// draw gives difficulty 0). Weights of 0 or less are never drawn and are not checked.
std::vector<std::string> LevelBandProblems(const CoreDef& def, const std::string& file);

}  // namespace game
