#pragma once
// The locales checked against the default one (the list's first): the same keys, the same
// placeholders, well-formed formats; and every localised label of the screens shaped in every
// locale at the reference resolution, so that no text overflows its label or shows a box.
#include <string>
#include <vector>

namespace engine {
class Assets;
}

namespace toolkit {
struct LocalesList;
}

namespace game {

// "<locale file>: <key>: <what is wrong>" lines.
std::vector<std::string> LocaleListProblems(const toolkit::LocalesList& list);

// `templates`: the screen templates to lay out (asset paths). A label counts as fitting when
// its text fits its rectangle, a shrinkToFit one down to its minFontSize.
std::vector<std::string> LocaleFitProblems(const toolkit::LocalesList& list,
                                           const std::vector<std::string>& templates,
                                           engine::Assets& assets);

}  // namespace game
