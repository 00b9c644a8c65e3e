/*
 * Assembles a level from an opening section, a middle part and a closing section. The middle is
 * the caller's list, the level's forced list or a series of random draws. A draw picks a
 * difficulty first, then a section of that difficulty, and takes it out of a working pool so that
 * others get their turn before it returns. The randomness all comes from the caller's `random`, so
 * adding or reordering draws changes the levels a given generator state produces.
 */
#include "game/level/level_generator.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/config/core_def.h"
#include "game/level/section.h"
#include "toolkit/core/random_extensions.h"
#include "toolkit/core/random_pool.h"

namespace game::LevelGenerator {
namespace {

// A template that is empty or has no Section component matches no difficulty.
bool hasDifficulty(const SectionTemplate& section, int difficulty) {
    const Section* s = sectionOf(section);
    return s && s->difficulty == difficulty;
}

void appendWithDifficulty(const std::vector<SectionTemplate>& from, int difficulty,
                          std::vector<SectionTemplate>& to) {
    for (const SectionTemplate& section : from)
        if (hasDifficulty(section, difficulty)) to.push_back(section);
}

// One random draw; an empty reference when there is nothing to draw from.
SectionTemplate DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                            std::int64_t levelIdx, std::vector<SectionTemplate>& pool,
                            engine::SeededRandom& random) {
    // `index` is the position in the whole level, so with an opening section the first draw has
    // index 1 and uses the alternative pool when that has entries.
    const auto& diffPool = index % 2 == 1 && !level.randomDiffPoolAlt.empty()
                               ? level.randomDiffPoolAlt
                               : level.randomDiffPool;
    const int diff = toolkit::RandomPoolUtils::DrawElementFromPool(random, diffPool);

    std::vector<SectionTemplate> candidates;
    appendWithDifficulty(pool, diff, candidates);
    if (candidates.empty()) {
        engine::log::info("No more section with diff " + std::to_string(diff));
        // This difficulty is used up, so its sections are put back. With two sections of
        // difficulty 3, the third draw of 3 finds none, returns both to the pool and takes one,
        // leaving one.
        appendWithDifficulty(coreDef.sections, diff, candidates);
        if (!candidates.empty()) {
            pool.insert(pool.end(), candidates.begin(), candidates.end());
        } else {
            engine::log::warning("No section with difficulty " + std::to_string(diff) +
                                 " found, referenced in level " + std::to_string(levelIdx) +
                                 ". Will use random other difficulty");
            // Empty entries can be drawn only through this fallback, because hasDifficulty rejects
            // them. The pool is not refilled here.
            candidates = coreDef.sections;
        }
    }
    SectionTemplate section = toolkit::RandomExtensions::ListElem(random, candidates);
    if (!section) {
        const std::string where = "level " + std::to_string(levelIdx);
        engine::log::error(candidates.empty()
                               ? "LevelGenerator: no section to draw for " + where +
                                     ": CoreDef.sections is empty"
                               : "LevelGenerator: an empty entry of CoreDef.sections was drawn "
                                 "for " +
                                     where);
        return {};
    }
    // Matches by template identity and removes one entry, so a template listed twice can be drawn
    // twice before a refill.
    auto it = std::find_if(pool.begin(), pool.end(),
                           [&](const SectionTemplate& s) { return s.get() == section.get(); });
    if (it != pool.end()) pool.erase(it);
    return section;
}

// The middle part of the level.
bool GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx, engine::SeededRandom& random,
                         std::vector<SectionTemplate>& out) {
    const LevelDef* level = def.GetLevel(levelIdx);
    if (!level) return false;
    // A forced list is used as it stands, whatever sectionCount says.
    if (!level->forcedSections.empty()) {
        out.insert(out.end(), level->forcedSections.begin(), level->forcedSections.end());
        return true;
    }
    // A copy, because draws remove and add entries while the configuration must stay unchanged.
    std::vector<SectionTemplate> pool = def.sections;
    const int first = def.initialSection ? 1 : 0;
    // The opening and closing sections count towards sectionCount: with 5 and both present,
    // indexes 1 to 3 are drawn. With 1 and both present nothing is drawn, and the level still has
    // two sections.
    const int end = level->sectionCount - (def.finalSection ? 1 : 0);
    for (int index = first; index < end; ++index) {
        SectionTemplate section = DrawSection(*level, def, index, levelIdx, pool, random);
        if (!section) return false;
        out.push_back(std::move(section));
    }
    return true;
}

}  // namespace

bool GenerateLevel(const CoreDef& def, std::int64_t levelIdx, engine::SeededRandom& random,
                   const std::vector<SectionTemplate>* forceLevel,
                   std::vector<SectionTemplate>& sections) {
    sections.clear();
    if (def.initialSection) sections.push_back(def.initialSection);
    // An override skips the level lookup, so it works even for an index without a level.
    if (!forceLevel || forceLevel->empty()) {
        if (!GetLevelSectionList(def, levelIdx, random, sections)) {
            // Removes the opening section added above, so that failure leaves the list empty.
            sections.clear();
            return false;
        }
    } else {
        sections.insert(sections.end(), forceLevel->begin(), forceLevel->end());
    }
    if (def.finalSection) sections.push_back(def.finalSection);
    return true;
}

}  // namespace game::LevelGenerator
