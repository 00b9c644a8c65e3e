/*
 * Plans the level at which each section file of the content folder is to be played. The bands of
 * the core definition are walked from level 0 with a running index, and a section gets the
 * starting index of the first band able to produce it. Types and layers are set up before anything
 * is resolved, and the first failure ends the planning with its reason in error.
 */
#include "app/section_runs.h"

#include <algorithm>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "game/config/core_def.h"
#include "game/flow/shell/game_setup.h"
#include "game/level/section.h"
#include "game/preview/section_preview.h"
#include "game/registration/register_game_types.h"

namespace deflect::app {
namespace {

// Compared by path, so a template resolved separately from the same file still matches.
bool holds(const std::vector<game::SectionTemplate>& list, const game::SectionTemplate& section) {
    return std::any_of(list.begin(), list.end(),
                       [&](const game::SectionTemplate& s) { return s.path() == section.path(); });
}

bool draws(const std::vector<game::DifficultyPoolElem>& pool, int difficulty) {
    return std::any_of(pool.begin(), pool.end(), [&](const game::DifficultyPoolElem& e) {
        return e.element == difficulty && e.weight > 0;
    });
}

}  // namespace

std::int64_t firstLevelDrawing(const game::CoreDef& def, const game::SectionTemplate& section) {
    const game::Section* root = game::sectionOf(section);
    // Also guards the reads of root->difficulty below; a template without a section can still
    // match as a forced one.
    const bool drawn = root && holds(def.sections, section);
    std::int64_t first = 0;
    for (const game::LevelDef& band : def.levels) {
        // A band of no level serves none: the index belongs to the next band.
        const bool serves = def.GetLevel(first) == &band;
        if (serves && holds(band.forcedSections, section)) return first;
        // A band that forces sections is not matched through its pools.
        if (serves && drawn && band.forcedSections.empty() &&
            (draws(band.randomDiffPool, root->difficulty) ||
             draws(band.randomDiffPoolAlt, root->difficulty)))
            return first;
        // Bands of 5, 0 and 3 levels start at 0, 5 and 5; a negative count is taken as 0, so the
        // index never goes back.
        first += std::max(0, band.levelCount);
        // Keeps a returned index within int, to which planEverySection narrows it.
        if (first > std::numeric_limits<int>::max()) break;
    }
    return 0;
}

bool planEverySection(std::vector<SectionRun>& runs, std::string& error) {
    runs.clear();
    game::registerGameTypes();
    engine::Assets assets(engine::defaultContentDir());
    // The templates name their physics layers.
    if (!engine::loadLayers(assets.resolvePath(game::GameOptions{}.layersPath).string(), error))
        return false;
    engine::AssetRef<game::CoreDef> def;
    if (!def.resolve(assets, std::string(game::kPreviewCoreDefPath), error)) return false;
    const std::vector<game::SectionFile> files = game::ListSections(assets);
    if (files.empty()) {
        error = "no sections in " + assets.resolvePath(game::kPreviewSectionsFolder).string();
        return false;
    }
    for (const game::SectionFile& file : files) {
        game::SectionTemplate section;
        if (!section.resolve(assets, file.path, error)) return false;
        runs.push_back({file.name, static_cast<int>(firstLevelDrawing(*def, section))});
    }
    return true;
}

}  // namespace deflect::app
