#pragma once
// --autoplay --every-section: which sections the batch plays, and at which level each.
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/section_template.h"

namespace game {
struct CoreDef;
}

namespace deflect::app {

struct SectionRun {
    std::string name;  // the file's name in content/sections, as --section takes it
    int level = 0;     // the level index its runs are played at
};

// The first level index whose band can put the section into a level: forced into it, or drawn
// by a difficulty of its pools from the configuration's sections. Level 0 for a section no band
// draws (the opening or the closing one, a section the configuration does not name).
std::int64_t firstLevelDrawing(const game::CoreDef& def, const game::SectionTemplate& section);

// Every section file of the content folder, by name, with its level. False and why when the
// configuration or a section cannot be read.
bool planEverySection(std::vector<SectionRun>& runs, std::string& error);

}  // namespace deflect::app
