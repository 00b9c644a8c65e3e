/*
 * Plays the game offscreen in each requested language and pictures a fixed series of screens, with
 * their texts and any translation or font problems. runScreensPreview picks the languages and
 * calls shoot for each; shoot builds a new Runtime on an emptied data folder for every play, and
 * drives it from screen to screen. Problems are gathered rather than ending the whole job, so one
 * bad language still leaves the pictures of the others. They are printed last and decide the exit
 * code.
 */
#include "app/screens_preview.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/frame_capture.h"
#include "app/language_option.h"
#include "app/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/ui/text_label.h"
#include "game/flow/run/core_controller.h"
#include "game/preview/contact_sheet.h"
#include "game/preview/image.h"
#include "game/screens/game_pause.h"
#include "game/screens/ui_debug.h"
#include "toolkit/ui/ui_debug_toggle.h"

namespace deflect::app {
namespace {

// Long enough for the menus' fades and the counters' rolls, and for the local ad network to
// have a rewarded video ready (the revive offer needs one).
constexpr int kSettleFrames = 150;
// From the play button to the run under way.
constexpr int kStartFrames = 30;

// One picture to take. The shots of a play share a Runtime, so their order matters: reach starts
// from the state the previous shot left, and the first one from a freshly started game.
struct Shot {
    const char* name;
    std::function<void(Runtime&)> reach;  // from the screen before
};

using Play = std::vector<Shot>;

// The testers' panel as after four quick taps and the password, showing its level list. A build
// without a password has no panel to show.
void openDebugLevels(Runtime& r) {
    auto* toggle = r.scene().findFirst<toolkit::UIDebugToggle>(true);
    // Returning here does not drop the shot: shoot still pictures whatever screen is showing.
    if (!toggle || !toggle->passInput) return;
    toggle->SetEnabled(true);
    toggle->passInput->text =
        toggle->password.empty() ? std::string(toggle->buildDefaultPassword) : toggle->password;
    toggle->SubmitPassword();
    r.runFrames(2);
    auto* debug =
        toggle->lockedPanel ? toggle->lockedPanel->getComponent<game::UIDebug>() : nullptr;
    if (debug) debug->OpenLevels();
}

// Four plays from a fresh save: the screens up to a game over, a pause, a run won, and the
// testers' level list.
std::vector<Play> plays() {
    // The core is looked up at each call because every play has its own Runtime. The lambdas
    // capture each other by value, so they stay valid inside the returned shots after this
    // function ends.
    auto core = [](Runtime& r) { return r.game().core; };
    auto play = [core](Runtime& r) {
        core(r)->Go();
        r.runFrames(kStartFrames);
    };
    return {
        {{"main_menu", [](Runtime&) {}},
         {"in_game", [play](Runtime& r) { play(r); }},
         {"game_over", [core](Runtime& r) { core(r)->GameOver(); }}},
        {{"paused",
          [play](Runtime& r) {
              play(r);
              if (auto* pause = game::GamePause::Instance(r.scene())) pause->Pause();
          }}},
        {{"victory",
          [core, play](Runtime& r) {
              play(r);
              core(r)->Win();
          }}},
        {{"debug_levels", openDebugLevels}},
    };
}

// Takes a text wrapped in # marks, such as "#PLAY#", as a key shown in place of its translation.
// The length test comes first: it keeps front() and back() off an empty string, and lets "#" and
// "##" pass as ordinary text.
bool isMissingText(const std::string& text) {
    return text.size() >= 3 && text.front() == '#' && text.back() == '#';
}

// What one language yields. mainMenu keeps a width of 0 when its picture could not be made, and
// the language is then left out of the contact sheet.
struct LanguageShots {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> written;
    engine::Texture mainMenu;
};

void noteTexts(engine::Scene& scene, const std::string& language, const char* screen,
               std::ofstream& texts, LanguageShots& out) {
    std::vector<engine::TextLabel*> labels;
    scene.findAll(labels);
    for (engine::TextLabel* label : labels) {
        // Labels that are inactive, themselves or through a parent, are not on the picture, so
        // their texts are neither listed nor checked.
        if (!label->gameObject().activeInHierarchy() || label->text.empty()) continue;
        texts << screen << ": " << label->text << "\n";
        if (isMissingText(label->text))
            out.problems.push_back(language + ": " + screen + ": " + label->gameObject().path() +
                                   " shows \"" + label->text + "\", a text with no translation");
    }
}

LanguageShots shoot(const Options& options, const std::string& language,
                    const std::filesystem::path& folder, const std::filesystem::path& data) {
    LanguageShots out;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream texts(folder / "texts.txt");
    // The copy leaves the caller's options alone. Its data folder is the temporary one, so the
    // plays do not touch the player's save, and the default seed of 1 gives each run the same
    // gameplay randomness.
    Options shown = options;
    shown.offscreen = true;
    shown.language = language;
    shown.screenshot.clear();
    shown.seed = options.seed.value_or(1);
    shown.dataDir = data.string();
    for (const Play& play : plays()) {
        // The folder is emptied before it is opened and before the Runtime reads it, so no play
        // inherits progress from the one before. The previous Runtime is already gone, as it lives
        // inside the loop body.
        std::filesystem::remove_all(data, ec);
        openDataFolder(shown);
        // The text layer warns once per character no font has.
        engine::log::Capture logs(false);
        // Declared after logs, so it is destroyed first and its shutdown still happens under the
        // capture.
        Runtime runtime(shown);
        std::string error;
        if (!runtime.start(error)) {
            out.problems.push_back(language + ": " + error);
            return out;
        }
        for (const Shot& shot : play) {
            shot.reach(runtime);
            // --frames replaces the settling time of each shot here. By default in_game is
            // pictured 180 frames after the start of play, 30 in its reach step and 150 here,
            // which is three seconds at the fixed frame time.
            runtime.runFrames(options.frames.value_or(kSettleFrames));
            engine::Texture picture;
            const std::filesystem::path file = folder / (std::string(shot.name) + ".png");
            // A failed capture skips the write, and either failure skips only this shot's texts
            // and picture; the next shot goes on from the same running game.
            if (!captureFrame(runtime.scene(), picture, error) ||
                !engine::writePng(file, picture.rgba, picture.width, picture.height, error)) {
                out.problems.push_back(file.string() + ": " + error);
                continue;
            }
            out.written.push_back(file);
            noteTexts(runtime.scene(), language, shot.name, texts, out);
            if (std::string(shot.name) == "main_menu") out.mainMenu = game::halved(picture);
        }
        // Read after the last shot, so warnings from the start and from every screen of this play
        // are included.
        for (const std::string& warning : logs.texts(engine::log::Level::Warning))
            if (warning.starts_with("no glyph for"))
                out.problems.push_back(language + ": " + warning);
    }
    return out;
}

}  // namespace

int runScreensPreview(const Options& options) {
    const std::filesystem::path folder = options.previewScreens;
    // The process id keeps two previews running at once from emptying each other's data folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("deflect-screens-" + std::to_string(::getpid()));
    std::vector<std::string> problems;
    std::vector<game::SheetEntry> sheet;
    // A single language writes straight into the folder; otherwise each gets a subfolder named by
    // its code, as in folder/fr, since the picture names are the same for all.
    const bool one = !options.language.empty();
    std::string error;
    const std::vector<std::string> codes =
        one ? std::vector<std::string>{options.language} : shippedLanguageCodes(error);
    if (codes.empty()) problems.push_back(error.empty() ? "the content has no locales" : error);
    for (const std::string& code : codes) {
        LanguageShots shots = shoot(options, code, one ? folder : folder / code, data);
        for (const auto& file : shots.written)
            std::printf("deflect: %s written\n", file.string().c_str());
        for (std::string& problem : shots.problems) problems.push_back(std::move(problem));
        if (shots.mainMenu.width > 0) sheet.push_back({code, "", std::move(shots.mainMenu)});
    }
    std::error_code ec;
    // Safe to delete only now, as shoot has returned and no Runtime is using the folder.
    std::filesystem::remove_all(data, ec);
    // The sheet compares main menus across languages, so a run for one chosen language makes none,
    // nor does one where no main menu was captured.
    if (!one && !sheet.empty()) {
        const std::filesystem::path file = folder / "languages.png";
        const engine::Texture image = game::ContactSheet(sheet, {}, 6);
        if (engine::writePng(file, image.rgba, image.width, image.height, error))
            std::printf("deflect: %s written\n", file.string().c_str());
        else
            problems.push_back(file.string() + ": " + error);
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "deflect: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace deflect::app
