/*
 * Finds level bands whose random draws could ask for sections that do not exist. The difficulties
 * of the available sections are collected first; then each band that draws has its pools compared
 * with that set. Bands that draw nothing get only their forced entries checked.
 */
#include "game/validation/band_problems.h"

#include <set>

#include "game/config/core_def.h"
#include "game/level/section.h"

namespace game {
namespace {

// Bands with forced sections use them whole; the others draw from their pools.
bool drawsSections(const CoreDef& def, const LevelDef& band) {
    // The initial and final sections each take one place, and a draw needs a place between them.
    // With both set, a count of 5 leaves indices 1 to 3 (first 1, end 4), while a count of 2
    // leaves none (first 1, end 1).
    if (!band.forcedSections.empty()) return false;
    const int first = def.initialSection ? 1 : 0;
    const int end = band.sectionCount - (def.finalSection ? 1 : 0);
    return end > first;
}

bool drawsSomething(const std::vector<DifficultyPoolElem>& pool) {
    for (const DifficultyPoolElem& elem : pool)
        if (elem.weight > 0) return true;
    return false;
}

void checkEntries(const std::vector<SectionTemplate>& list, const std::string& where,
                  std::vector<std::string>& problems) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            problems.push_back(where + "[" + std::to_string(i) + "]: an empty section entry");
}

void checkPool(const std::vector<DifficultyPoolElem>& pool, const std::set<int>& difficulties,
               const std::string& where, std::vector<std::string>& problems) {
    // An empty pool and one with only weights of 0 or less end up the same: they are fine as long
    // as some section has difficulty 0.
    if (!drawsSomething(pool)) {
        if (!difficulties.contains(0))
            problems.push_back(where +
                               ": draws nothing (no element of weight above 0), so difficulty 0, "
                               "which no section has");
        return;
    }
    for (size_t i = 0; i < pool.size(); ++i) {
        // With sections of difficulty 1 and 2 only, an element 3 of weight 2 is reported, and the
        // same element with weight 0 is passed over.
        if (pool[i].weight <= 0 || difficulties.contains(pool[i].element)) continue;
        problems.push_back(where + "[" + std::to_string(i) + "].element: difficulty " +
                           std::to_string(pool[i].element) + " is the difficulty of no section");
    }
}

}  // namespace

std::vector<std::string> LevelBandProblems(const CoreDef& def, const std::string& file) {
    std::vector<std::string> problems;
    const std::string at = file + ": ";
    if (def.levels.empty())
        problems.push_back(at + "levels: no level band; at least one is needed");
    checkEntries(def.sections, at + "sections", problems);
    std::set<int> difficulties;
    // Entries that yield no section add no difficulty; the empty ones were reported just above.
    for (const SectionTemplate& section : def.sections)
        if (const Section* s = sectionOf(section)) difficulties.insert(s->difficulty);
    for (size_t b = 0; b < def.levels.size(); ++b) {
        const LevelDef& band = def.levels[b];
        const std::string where = at + "levels[" + std::to_string(b) + "]";
        // Done before the draw test, since a band with forced sections does not get past it.
        checkEntries(band.forcedSections, where + ".forcedSections", problems);
        if (!drawsSections(def, band)) continue;
        // One line stands for the whole band here; with no difficulties known, the pool checks
        // would report every element that can be drawn.
        if (def.sections.empty()) {
            problems.push_back(where + ": draws its sections, but sections is empty");
            continue;
        }
        checkPool(band.randomDiffPool, difficulties, where + ".randomDiffPool", problems);
        // The alternate pool serves the odd draws when it has any element at all.
        if (!band.randomDiffPoolAlt.empty())
            checkPool(band.randomDiffPoolAlt, difficulties, where + ".randomDiffPoolAlt", problems);
    }
    return problems;
}

}  // namespace game
