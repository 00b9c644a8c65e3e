/*
 * Compares the locales of a list as data, then measures their texts on real screens. The first
 * part parses each format for its placeholders and holds keys and placeholders against the default
 * locale. The second builds the screens once in a scratch scene, swaps in the texts of one locale
 * after another, and reads the layout after each swap. Both return problem lines that start with
 * the locale's file and the key.
 */
#include "game/validation/locale_problems.h"

#include <optional>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "game/validation/scratch_scene.h"
#include "toolkit/ui/composite_format.h"
#include "toolkit/ui/locale_def.h"
#include "toolkit/ui/localization_utils.h"
#include "toolkit/ui/localized_text.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace game {
namespace {

// The reference resolution the screens are designed at.
constexpr engine::Vec2 kReferenceScreen{1080.0f, 1920.0f};
// What a counter's format is filled with to measure it: wider than most values it shows.
constexpr std::string_view kSampleValue = "888";

using Placeholders = std::set<int>;

// The argument indices a format uses; none when it is malformed.
std::optional<Placeholders> placeholdersOf(std::string_view text) {
    // A set, so the order and repetition of placeholders do not matter: "{1} of {0}" and
    // "{0}{1}{0}" give the same result.
    Placeholders found;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled brace is a literal one and both characters are consumed, so "{{0}}" has no
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        // An opening brace moves i past its closing one, so a closing brace met here has no
        // partner.
        if (c == '}') return std::nullopt;
        if (c != '{') continue;
        const size_t close = text.find('}', i);
        // Allows one to three digits: in "{999}" the braces are 4 apart and it passes, while "{}"
        // and "{1000}" are malformed. The limit also keeps index far from overflowing.
        if (close == std::string_view::npos || close == i + 1 || close - i > 4) return std::nullopt;
        int index = 0;
        for (size_t d = i + 1; d < close; ++d) {
            if (text[d] < '0' || text[d] > '9') return std::nullopt;
            index = index * 10 + (text[d] - '0');
        }
        found.insert(index);
        i = close;
    }
    return found;
}

std::string describe(const Placeholders& set) {
    if (set.empty()) return "none";
    std::string text;
    for (int i : set) text += (text.empty() ? "{" : ", {") + std::to_string(i) + "}";
    return text;
}

std::string fileOf(const engine::AssetRef<toolkit::LocaleDef>& locale) {
    return std::string(locale.path());
}

void compare(const engine::AssetRef<toolkit::LocaleDef>& locale, const toolkit::LocaleDef& defaults,
             std::vector<std::string>& problems) {
    const std::string file = fileOf(locale);
    // Missing keys can only be found from the default's side; the loop below goes through the
    // locale's own entries.
    for (const auto& entry : defaults.keys)
        if (!locale->keys.contains(entry.key))
            problems.push_back(file + ": " + entry.key + ": missing (the default has \"" +
                               entry.value + "\")");
    for (const auto& entry : locale->keys) {
        const std::string where = file + ": " + entry.key + ": ";
        const std::optional<Placeholders> own = placeholdersOf(entry.value);
        if (!own) {
            problems.push_back(where + "malformed format \"" + entry.value +
                               "\" (an unmatched brace or a placeholder that is not {N})");
            // A malformed format has no placeholders to compare, so this one line is all that is
            // said of the key.
            continue;
        }
        const std::string* original = defaults.keys.find(entry.key);
        if (!original) {
            problems.push_back(where + "not in the default locale");
            continue;
        }
        const std::optional<Placeholders> expected = placeholdersOf(*original);
        // When the default's own text is malformed there is nothing to hold this one against.
        if (expected && *own != *expected)
            problems.push_back(where + "placeholders " + describe(*own) + " differ from the " +
                               "default's " + describe(*expected));
    }
}

// A localised label of a screen: its text is the key's (a counter: the key's format filled).
struct LocalisedLabel {
    // Not owned: the label belongs to a screen in the scratch scene and is used only while that
    // scene exists.
    engine::TextLabel* label = nullptr;
    std::string key;
    bool format = false;
    std::string where;  // "templates/ui_main_menu.json: MainMenu/SafeArea/Title"
};

// Hidden parts (the revive offer, the quit question) are measured too.
void activateAll(engine::GameObject& object) {
    object.setActive(true);
    for (size_t i = 0; i < object.childCount(); ++i) activateAll(object.child(i));
}

void collect(engine::GameObject& root, const std::string& file, std::vector<LocalisedLabel>& out) {
    // Texts and counters on objects without a TextLabel have nothing to measure and are left out,
    // as are counters not marked as localized.
    for (toolkit::LocalizedText* text : root.getComponentsInChildren<toolkit::LocalizedText>())
        if (auto* label = text->gameObject().getComponent<engine::TextLabel>())
            out.push_back({label, text->key, false, file + ": " + text->gameObject().path()});
    for (auto* counter : root.getComponentsInChildren<toolkit::UIIncrementableCounter>())
        if (counter->localized)
            if (auto* label = counter->gameObject().getComponent<engine::TextLabel>())
                out.push_back(
                    {label, counter->strFormat, true, file + ": " + counter->gameObject().path()});
}

std::string textIn(const toolkit::LocaleDef& locale, const LocalisedLabel& label) {
    const std::string text = toolkit::LocalizationUtils::Localize(&locale, label.key);
    if (!label.format) return text;
    // One argument stands for the counter's value: a format "{0} pts" is measured as "888 pts".
    const std::string_view args[] = {kSampleValue};
    std::string filled;
    toolkit::formatComposite(text, args, filled);
    return filled;
}

}  // namespace

std::vector<std::string> LocaleListProblems(const toolkit::LocalesList& list) {
    std::vector<std::string> problems;
    const toolkit::LocaleDef* defaults = nullptr;
    std::set<std::string> codes;
    for (const auto& locale : list.locales) {
        if (!locale) continue;  // its load error is reported where it is
        // insert() reports false for a code already seen, so the later locale in the list gets the
        // problem line. It is still compared with the default.
        if (!codes.insert(locale->languageCode).second)
            problems.push_back(fileOf(locale) + ": languageCode " + locale->languageCode +
                               " is another locale's too");
        // The first locale that loaded becomes the default and is not compared with itself.
        if (!defaults)
            defaults = locale.get();
        else
            compare(locale, *defaults, problems);
    }
    return problems;
}

std::vector<std::string> LocaleFitProblems(const toolkit::LocalesList& list,
                                           const std::vector<std::string>& templates,
                                           engine::Assets& assets) {
    std::vector<std::string> problems;
    ScratchScene scratch(assets);
    engine::Scene& scene = scratch.scene;
    engine::UiSystem ui(nullptr, assets);
    scene.addSystem(ui);
    // What the screens' components log while they are made in a scene of their own is not about
    // the texts.
    engine::log::Capture quiet;
    // Collected over all screens, since they share one scene and are laid out together for each
    // locale.
    std::vector<LocalisedLabel> labels;
    for (const std::string& path : templates) {
        std::string error;
        const auto source = assets.tryLoad<engine::Template>(path, error);
        if (!source) continue;  // reported with the template
        engine::GameObject& screen = engine::instantiate(*source, scene);
        activateAll(screen);
        collect(screen, path, labels);
    }
    for (const auto& locale : list.locales) {
        if (!locale) continue;
        // All texts are set before prepare() runs, and the layouts are read only after it; read
        // earlier, they would not belong to this locale's texts.
        for (const LocalisedLabel& label : labels) label.label->text = textIn(*locale, label);
        ui.prepare(scene, kReferenceScreen);
        for (const LocalisedLabel& label : labels) {
            const engine::TextLayout* layout = label.label->layout();
            // A label without a layout cannot be measured, so it is passed over.
            if (!layout) continue;
            const std::string where = fileOf(locale) + ": " + label.key + ": ";
            // Overflow and missing glyphs are tested separately, so one label can give two lines
            // for the same locale.
            if (!label.label->textFits())
                problems.push_back(where + "\"" + label.label->text + "\" overflows its label (" +
                                   label.where + ")");
            if (layout->missingGlyphs() > 0)
                problems.push_back(where + "\"" + label.label->text + "\" has " +
                                   std::to_string(layout->missingGlyphs()) +
                                   " character(s) no font has (" + label.where + ")");
        }
    }
    return problems;
}

}  // namespace game
