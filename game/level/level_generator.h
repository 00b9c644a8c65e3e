#pragma once
// Chooses a level's sections: an optional opening section, then a band's forced list or
// sections drawn by weighted difficulty, then an optional closing section.
#include <cstdint>
#include <vector>

#include "engine/math/random.h"
#include "game/config/section_template.h"

namespace game {
struct CoreDef;
}

namespace game::LevelGenerator {

// Fills `sections` with the level's templates in play order. `forceLevel` (none or empty:
// no override) replaces the band's middle part. Returns false, with `sections` empty and an
// error line naming what is missing, when the configuration cannot give a level (no level
// band, or a draw with no section to draw from).
bool GenerateLevel(const CoreDef& def, std::int64_t levelIdx, engine::SeededRandom& random,
                   const std::vector<SectionTemplate>* forceLevel,
                   std::vector<SectionTemplate>& sections);

}  // namespace game::LevelGenerator
