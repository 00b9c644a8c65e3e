/*
 * Turns section templates into PNG pictures, either one by name or all of them with a contact
 * sheet. Both entry points load the layers and the configuration before they read a template, then
 * take a section through reading, rendering and writing. Each of these steps returns false with
 * its reason in `error`, so a chain of && or || stops at the first that fails. The batch goes on
 * past a failed section and keeps the layouts of the successful ones, which give the sheet its
 * order and its colour key.
 */
#include "game/preview/section_preview.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/render/png.h"
#include "game/config/core_def.h"
#include "game/flow/shell/game_setup.h"
#include "game/preview/contact_sheet.h"
#include "game/preview/preview_palette.h"
#include "game/preview/section_layout.h"
#include "game/preview/section_picture.h"

namespace game {
namespace {

namespace colors = preview_colors;

// The physics layers the templates name, and the configuration.
bool loadCoreDef(engine::Assets& assets, engine::AssetRef<CoreDef>& def, std::string& error) {
    // The path comes from default options, so a preview uses the default layers file whatever
    // options a running game was given.
    const std::string layers = GameOptions{}.layersPath;
    if (!engine::loadLayers(assets.resolvePath(layers).string(), error)) {
        error = "the game's layers could not be loaded: " + error;
        return false;
    }
    return def.resolve(assets, std::string(kPreviewCoreDefPath), error);
}

// The template lives only for this call; the layout is what the caller keeps.
bool readLayout(engine::Assets& assets, const SectionFile& file,
                const engine::AssetRef<CoreDef>& def, SectionLayout& layout, std::string& error) {
    SectionTemplate section;
    return section.resolve(assets, file.path, error) &&
           ReadSectionLayout(section, def, layout, error);
}

bool writeImage(const engine::Texture& image, const std::filesystem::path& file,
                std::string& error) {
    return engine::writePng(file, image.rgba, image.width, image.height, error);
}

// The enemy's template file without its folder and extension ("enemy_gunner").
std::string enemyName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// What the sheet's colours mean: the fixed marks, then each enemy type met, in order.
std::vector<KeyEntry> sheetKey(std::span<const SectionLayout> layouts) {
    // The goal takes two colours because it is drawn chequered; the other marks take one.
    std::vector<KeyEntry> key = {{"start", colors::kStart},
                                 {"goal", colors::kGoalDark, colors::kGoalLight},
                                 {"wall", colors::kWall},
                                 {"ground", colors::kGround},
                                 {"water", colors::kWater}};
    // Keyed by the full path, not the shown name: enemies with the same file name in two folders
    // get an entry each. Spawners without an enemy share one entry.
    std::set<std::string> seen;
    for (const SectionLayout& layout : layouts)
        for (const LayoutSpawner& spawner : layout.spawners)
            if (seen.insert(spawner.enemy).second)
                key.push_back(
                    {spawner.enemy.empty() ? "no enemy" : enemyName(spawner.enemy), spawner.color});
    return key;
}

}  // namespace

std::vector<SectionFile> ListSections(const engine::Assets& assets) {
    std::vector<SectionFile> sections;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    const std::filesystem::path folder = assets.resolvePath(kPreviewSectionsFolder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Subfolders are not entered, and the extension must match exactly: "a.JSON" is passed
        // over.
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        // The path stays relative to the content folder, because readLayout resolves it through
        // the assets again.
        sections.push_back(
            {entry.path().stem().string(), std::string(kPreviewSectionsFolder) + "/" + file});
    }
    // A directory is read in no specified order. Sorting by name fixes the order of the results,
    // of the unknown-name text and of equal difficulties on the sheet.
    std::sort(sections.begin(), sections.end(),
              [](const SectionFile& a, const SectionFile& b) { return a.name < b.name; });
    return sections;
}

std::string UnknownSectionText(std::string_view name, std::span<const SectionFile> sections) {
    std::string text = "unknown section '" + std::string(name) + "'; ";
    if (sections.empty()) return text + "the content has no sections";
    text += "the sections are: ";
    for (size_t i = 0; i < sections.size(); ++i) text += (i ? ", " : "") + sections[i].name;
    return text;
}

bool PreviewSection(engine::Assets& assets, std::string_view name,
                    const std::filesystem::path& file, std::string& error) {
    const std::vector<SectionFile> sections = ListSections(assets);
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&](const SectionFile& s) { return s.name == name; });
    // The name is checked before anything is loaded, so a misspelt one fails early and the answer
    // can list the known names.
    if (found == sections.end()) {
        error = UnknownSectionText(name, sections);
        return false;
    }
    engine::AssetRef<CoreDef> def;
    SectionLayout layout;
    engine::Texture image;
    return loadCoreDef(assets, def, error) && readLayout(assets, *found, def, layout, error) &&
           RenderLayout(layout, image, error) && writeImage(image, file, error);
}

PreviewAllResult PreviewAllSections(engine::Assets& assets, const std::filesystem::path& folder) {
    PreviewAllResult result;
    std::string error;
    engine::AssetRef<CoreDef> def;
    // No section can be read without the configuration, so this is the only problem reported and
    // nothing is written.
    if (!loadCoreDef(assets, def, error)) {
        result.problems.push_back(error);
        return result;
    }
    const std::vector<SectionFile> sections = ListSections(assets);
    if (sections.empty())
        result.problems.push_back("no sections to preview in " +
                                  assets.resolvePath(kPreviewSectionsFolder).string());
    std::vector<SectionLayout> layouts;
    std::vector<SheetEntry> sheet;
    for (const SectionFile& section : sections) {
        SectionLayout layout;
        engine::Texture image;
        const std::filesystem::path file = folder / (section.name + ".png");
        if (!readLayout(assets, section, def, layout, error) ||
            !RenderLayout(layout, image, error) || !writeImage(image, file, error)) {
            result.problems.push_back("no preview of " + section.name + ": " + error);
            continue;
        }
        result.written.push_back(file);
        // The sheet takes the halved picture; the full one goes at the end of this pass.
        sheet.push_back(
            {section.name, "difficulty " + std::to_string(layout.difficulty), halved(image)});
        // Added in step with `sheet`, so one index means the same section in both. The move comes
        // last because the entry above still reads the difficulty.
        layouts.push_back(std::move(layout));
    }
    // Without a single finished preview no sheet is written; the problems already say why.
    if (sheet.empty()) return result;
    // By difficulty on the sheet, so that it reads from the gentlest sections to the hardest.
    std::vector<size_t> order(sheet.size());
    // Indices are sorted rather than entries, since the difficulty is in `layouts` and the picture
    // in `sheet`. Difficulties 3, 1, 3 give the order 1, 0, 2: the two equal ones stay in name
    // order.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return layouts[a].difficulty < layouts[b].difficulty;
    });
    std::vector<SheetEntry> sorted;
    // Each index occurs once in `order`, so no entry is moved from twice. `layouts` is left in
    // name order, and the key lists enemies in that order.
    for (size_t i : order) sorted.push_back(std::move(sheet[i]));
    const std::filesystem::path file = folder / kContactSheetFile;
    if (writeImage(ContactSheet(sorted, sheetKey(layouts)), file, error))
        result.written.push_back(file);
    else
        result.problems.push_back(error);
    return result;
}

}  // namespace game
