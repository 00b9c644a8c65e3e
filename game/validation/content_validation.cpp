/*
 * Walks a content folder once and turns what goes wrong into lines of one report. The per-file
 * pass does more than check: it collects configurations, locale lists, localised templates and
 * sections, and the later steps read those lists, so they must come after it. Load failures wait
 * in a list of their own until all files have been tried, because one broken file can make others
 * fail. Sections are built last, when the game scene's configuration and the sections named by
 * configurations are known.
 */
#include "game/validation/content_validation.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/json_reader.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/ambiance/ambiance_def.h"
#include "game/config/core_behaviour.h"
#include "game/config/core_def.h"
#include "game/flow/shell/game_setup.h"
#include "game/level/section.h"
#include "game/validation/ambiance_problems.h"
#include "game/validation/band_problems.h"
#include "game/validation/locale_problems.h"
#include "game/validation/scratch_scene.h"
#include "game/validation/section_check.h"
#include "toolkit/ui/locale_def.h"

namespace game {
namespace {

// The JSON files under the folder, as asset paths, in path order.
std::vector<std::string> jsonFiles(const std::filesystem::path& folder) {
    // The error code overloads keep this from throwing: a folder that cannot be opened gives an
    // empty list.
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no defined order. Sorting makes the report repeatable and also
    // decides which configuration is the first one in buildSections().
    std::sort(files.begin(), files.end());
    return files;
}

// A template with a localised label or counter.
bool isLocalised(const engine::Json& json) {
    // Searching the dumped text finds a match at any depth without walking the objects. The second
    // pattern has no space after its colon, so it depends on dump() writing compact JSON.
    const std::string text = json.dump();
    return text.find("\"LocalizedText\"") != std::string::npos ||
           text.find("\"localized\":true") != std::string::npos;
}

// Loading the layer table replaces the process's; a validation leaves it as it found it.
struct LayerTableKept {
    // Takes a full copy, since the table behind engine::layers() is overwritten in place; the
    // destructor puts the copy back whichever way the run ends.
    LayerTableKept() : saved(engine::layers()) {}
    ~LayerTableKept() { engine::layers() = saved; }
    LayerTableKept(const LayerTableKept&) = delete;
    LayerTableKept& operator=(const LayerTableKept&) = delete;
    engine::LayerTable saved;
};

// The state of a single run. The lists only grow and run() moves the report out, so an object is
// good for one call of run().
class Validation {
public:
    explicit Validation(const std::filesystem::path& folder) : folder_(folder), assets_(folder) {}

    ContentReport run() {
        // Must be constructed before loadLayers(), or it would save the table that the content has
        // just replaced.
        const LayerTableKept kept;
        loadLayers();
        // The layer file is skipped here because loadLayers() has already counted and loaded it; a
        // second pass would count it twice.
        for (const std::string& path : jsonFiles(folder_))
            if (path != GameOptions{}.layersPath) check(path);
        // Waits for the whole loop, as an error can only be recognised as a consequence once the
        // error behind it is in the list too.
        reportLoadErrors();
        for (const auto& [path, def] : configurations_) add(LevelBandProblems(*def, path));
        // The fit check needs the complete list of localised templates, whatever the path order of
        // templates and locale lists.
        for (const auto& list : localeLists_) {
            add(LocaleListProblems(*list));
            add(LocaleFitProblems(*list, localisedTemplates_, assets_));
        }
        buildSections();
        // A member is not moved implicitly on return, so without std::move the whole report would
        // be copied.
        return std::move(report_);
    }

private:
    void add(std::vector<std::string> problems) {
        for (std::string& p : problems) report_.problems.push_back(std::move(p));
    }
    // A log line that every section's building writes (a broken tile template) is one fault:
    // said for the first section only.
    void addBuildProblems(std::vector<std::string> problems) {
        // Lines are compared from the kWhileBuilding marker onwards, so two that differ only in
        // the section named before it count as the same. Lines without the marker are always kept.
        for (std::string& p : problems) {
            const size_t at = p.find(kWhileBuilding);
            if (at != std::string::npos && !buildLines_.insert(p.substr(at)).second) continue;
            report_.problems.push_back(std::move(p));
        }
    }
    // A file that fails because a file it names fails ends its error with that file's own:
    // the fault is reported once, where it is.
    void reportLoadErrors() {
        for (const std::string& error : loadErrors_) {
            // With "b.json: bad value" in the list, "a.json: b.json: bad value" is dropped. The
            // search covers all load errors, including dropped ones, so in a chain of three files
            // only the innermost error remains. An error never matches itself, because the other
            // one must be shorter.
            const bool consequence =
                std::any_of(loadErrors_.begin(), loadErrors_.end(), [&](const std::string& other) {
                    return other.size() < error.size() && error.ends_with(": " + other);
                });
            if (!consequence) report_.problems.push_back(error);
        }
    }
    void count(ContentKind kind) { ++report_.files[static_cast<size_t>(kind)]; }

    void loadLayers() {
        const std::string path = GameOptions{}.layersPath;
        const std::string file = assets_.resolvePath(path).string();
        std::error_code ec;
        // A missing table does not stop the run: the other files are still checked, with the layer
        // table the process already had.
        if (!std::filesystem::is_regular_file(file, ec)) {
            report_.problems.push_back(path + ": missing; the templates name their layers from it");
            return;
        }
        // Counted before loading, so a layer file that fails to load still shows among the files
        // checked.
        count(ContentKind::Layers);
        std::string error;
        if (engine::loadLayers(file, error)) return;
        // The loader names the file as it opened it; the report names it as content does.
        if (error.starts_with(file)) error = path + error.substr(file.size());
        report_.problems.push_back(error);
    }

    void check(const std::string& path) {
        std::string error = engine::contentPathProblem(path);
        std::optional<engine::Json> json;
        // The file is read only if its path is acceptable. In both failures json stays empty and
        // error holds the reason, so one test below covers them. Such a file has no known kind and
        // is counted nowhere.
        if (error.empty()) json = engine::readJsonFile(assets_.resolvePath(path), error);
        if (!json) {
            loadErrors_.push_back(path + ": " + error);
            return;
        }
        const ContentKind kind = ContentKindOf(path, *json);
        count(kind);
        // An unknown kind is no problem in itself; it is only counted, and appears as skipped in
        // the summary.
        if (kind == ContentKind::Unknown) return;
        if (kind == ContentKind::Scene) return checkScene(path);
        if (!LoadContentAsset(kind, assets_, path, error)) {
            loadErrors_.push_back(error);
            return;
        }
        // The kinds below ask for the asset again to get it typed. The result is used without a
        // null test, which relies on LoadContentAsset() having just accepted the same path.
        if (kind == ContentKind::AmbianceList)
            add(AmbianceListProblems(*assets_.tryLoad<AmbiancesDef>(path, error), path));
        if (kind == ContentKind::Configuration)
            configurations_.emplace_back(path, assets_.tryLoad<CoreDef>(path, error));
        if (kind == ContentKind::LocaleList)
            localeLists_.push_back(assets_.tryLoad<toolkit::LocalesList>(path, error));
        if (kind == ContentKind::Template && isLocalised(*json))
            localisedTemplates_.push_back(path);
        if (kind == ContentKind::Template) {
            auto templ = assets_.tryLoad<engine::Template>(path, error);
            SectionTemplate section(templ, path);
            // A template in sections/ is added even when sectionOf() finds no section in it, so
            // that its problems are still reported; elsewhere only templates with a section are
            // taken.
            if (path.starts_with("sections/") || sectionOf(section)) addSection(section);
        }
    }

    // A scene is loaded into a scratch scene of its own; what its objects log as they are
    // created counts as well.
    void checkScene(const std::string& path) {
        ScratchScene scratch(assets_);
        engine::Scene& scene = scratch.scene;
        std::string error;
        // The capture has to be in place before the scene loads, or the messages logged during
        // loading would be missed. They are reported even when the load fails.
        engine::log::Capture capture;
        if (!engine::loadSceneFile(scene, path, error)) loadErrors_.push_back(error);
        for (const engine::log::Entry& entry : capture.entries())
            if (entry.level != engine::log::Level::Info)
                report_.problems.push_back(path + ": while loading it: " + entry.text);
        // Other scenes are checked the same way, but only the game's own scene may decide the
        // configuration that sections are built under.
        if (path != GameOptions{}.scenePath) return;
        if (const CoreDefProvider* provider = scene.findFirst<CoreDefProvider>(true))
            gameConfiguration_ = provider->coreDef;
    }

    // The same section can arrive from the folder walk and from several configurations; the path
    // identifies it, so it is built and reported once.
    void addSection(const SectionTemplate& section) {
        for (const SectionTemplate& known : sections_)
            if (known.path() == section.path()) return;
        sections_.push_back(section);
    }

    // Under the configuration the game's scene provides, else the first one of config/.
    void buildSections() {
        engine::AssetRef<CoreDef> def = gameConfiguration_;
        // The list was filled in path order, so front() is the configuration with the lowest path.
        if (!def && !configurations_.empty())
            def = engine::AssetRef<CoreDef>(configurations_.front().second,
                                            configurations_.front().first);
        // Configurations can name sections that the folder walk did not add. Empty references are
        // passed over.
        for (const auto& [path, config] : configurations_) {
            for (const SectionTemplate* s : {&config->initialSection, &config->finalSection})
                if (*s) addSection(*s);
            for (const SectionTemplate& s : config->sections)
                if (s) addSection(s);
            for (const LevelDef& band : config->levels)
                for (const SectionTemplate& s : band.forcedSections)
                    if (s) addSection(s);
        }
        // Sections were added from several sources, so they are sorted again to keep the report in
        // path order. This order also decides which section carries a build line that several
        // share.
        std::sort(sections_.begin(), sections_.end(),
                  [](const auto& a, const auto& b) { return a.path() < b.path(); });
        // Without a configuration no ground can be built; the failed load that left none is
        // reported already, and the templates are still checked on their own.
        if (!def && loadErrors_.empty())
            report_.problems.push_back(GameOptions{}.scenePath +
                                       ": provides no configuration (a CoreDefProvider with a "
                                       "coreDef), so no section could be built");
        for (const SectionTemplate& section : sections_) {
            if (!def) {
                add(SectionProblems(section));
                continue;
            }
            addBuildProblems(InstantiatedSectionProblems(section, def, assets_));
            // Templates without a section are examined above but do not count as built.
            if (sectionOf(section)) ++report_.sectionsBuilt;
        }
    }

    std::filesystem::path folder_;
    engine::Assets assets_;
    ContentReport report_;
    // Each path is kept beside its definition, as problem lines and the AssetRef made in
    // buildSections() need both.
    std::vector<std::pair<std::string, std::shared_ptr<const CoreDef>>> configurations_;
    // Stays empty unless the game's scene was loaded and has a CoreDefProvider with a coreDef.
    engine::AssetRef<CoreDef> gameConfiguration_;
    std::vector<SectionTemplate> sections_;
    std::vector<std::shared_ptr<const toolkit::LocalesList>> localeLists_;
    std::vector<std::string> localisedTemplates_;  // templates with localised labels
    std::vector<std::string> loadErrors_;          // in path order
    std::set<std::string> buildLines_;             // log lines of section building said already
};

}  // namespace

int ContentReport::filesChecked() const {
    // The sum includes the Unknown slot, so it is taken off again: counts of 1, 5 and 2 unknown
    // give 8 - 2 = 6.
    return std::accumulate(files.begin(), files.end(), 0) - skipped();
}

int ContentReport::skipped() const {
    return files[static_cast<size_t>(ContentKind::Unknown)];
}

std::string ContentReport::Summary() const {
    std::string kinds;
    // The array index is the numeric value of the kind. Kinds with no files are left out, and
    // Unknown is named separately at the end.
    for (size_t k = 0; k < files.size(); ++k)
        if (files[k] > 0 && static_cast<ContentKind>(k) != ContentKind::Unknown)
            kinds += (kinds.empty() ? "" : ", ") + CountText(static_cast<ContentKind>(k), files[k]);
    std::string text = std::to_string(filesChecked()) + " files checked (" + kinds + "), " +
                       std::to_string(sectionsBuilt) +
                       (sectionsBuilt == 1 ? " section built" : " sections built");
    if (skipped() > 0) text += "; " + CountText(ContentKind::Unknown, skipped()) + " skipped";
    return text;
}

ContentReport ValidateContent(const std::filesystem::path& folder) {
    return Validation(folder).run();
}

}  // namespace game
