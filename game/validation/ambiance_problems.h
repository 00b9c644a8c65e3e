#pragma once
// What the ambiance list promises the ambiance controller: at least one theme, every theme
// there, every special colour of a theme (and of its fire variant) naming a special material
// the list defines, every decoration naming a template.
#include <string>
#include <vector>

namespace game {

struct AmbiancesDef;

// One line each, starting with `path`.
std::vector<std::string> AmbianceListProblems(const AmbiancesDef& def, const std::string& path);

}  // namespace game
