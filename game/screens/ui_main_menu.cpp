/*
 * Forwards the main menu's controls to the run and to the application settings, and fills its
 * labels at each show. OnSetup copies the settings into the two switches once the application
 * controller is stored; after that, switch changes arrive through invokeWith and plain buttons
 * through invoke. Show re-arms the play button, so StartGame acts at most once until the next
 * show.
 */
#include "game/screens/ui_main_menu.h"

#include <variant>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/flow/shell/app_controller.h"
#include "game/flow/shell/app_settings.h"
#include "game/screens/screen_ads.h"
#include "game/screens/ui_quit_menu.h"
#include "toolkit/device/version_utils.h"

namespace game {

void UIMainMenu::StartGame() {
    CoreController* run = core();
    if (started_ || !run) return;
    // Set only once a run is found, so a press without one leaves the button usable, and set
    // before Go, so a press arriving while Go is working is refused too.
    started_ = true;
    run->Go();
}

void UIMainMenu::ToggleVibrate(bool on) {
    if (AppSettings* settings = AppSettings::Instance(scene())) settings->SetVibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
    if (AppSettings* settings = AppSettings::Instance(scene())) settings->SetAudioEnabled(on);
}

void UIMainMenu::NextLanguage() {
    if (AppSettings* settings = AppSettings::Instance(scene())) settings->NextLanguage();
}

// The switches show the settings without changing them again.
void UIMainMenu::InitVibrate() {
    AppSettings* settings = AppSettings::Instance(scene());
    if (engine::Toggle* toggle = vibrationToggle.get(); toggle && settings)
        toggle->setIsOn(settings->VibrationsEnabled(), false);
}

void UIMainMenu::InitSounds() {
    AppSettings* settings = AppSettings::Instance(scene());
    if (engine::Toggle* toggle = soundsToggle.get(); toggle && settings)
        toggle->setIsOn(settings->AudioEnabled(), false);
}

void UIMainMenu::OnSetup() {
    InitVibrate();
    InitSounds();
}

void UIMainMenu::Show() {
    UIMenu::Show();
    started_ = false;
    if (toolkit::TextWrapper* label = version.get())
        label->setText(toolkit::VersionUtils::GetVersionData(scene()).GetVersionLongName());
    AppController* app = appController.get();
    if (toolkit::UIIncrementableCounter* best = bestScore.get(); best && app)
        best->Init(app->GetBestScore());
    // The player level counts from 0: index 4 shows as level 5.
    if (toolkit::UIIncrementableCounter* shown = level.get(); shown && app)
        shown->Init(app->GetPlayerLevel() + 1);
    ShowBanner(scene(), reportedNoFacade_);
}

bool UIMainMenu::OnBack() {
    UIQuitMenu* question = quitMenu.get();
    if (!question) return false;
    // An open question is left alone, but one that is closing is brought back. The key counts as
    // handled in both cases.
    if (!question->gameObject().activeSelf() || question->hiding()) question->Show();
    return true;
}

void UIMainMenu::visitFields(engine::FieldVisitor& v) {
    UIMenu::visitFields(v);
    engine::visit(v, "version", version);
    engine::visit(v, "level", level);
    engine::visit(v, "bestScore", bestScore);
    engine::visit(v, "vibrationToggle", vibrationToggle);
    engine::visit(v, "soundsToggle", soundsToggle);
    engine::visit(v, "quitMenu", quitMenu);
}

bool UIMainMenu::invoke(std::string_view method) {
    if (method == "NextLanguage") {
        NextLanguage();
        return true;
    }
    if (method == "StartGame") {
        StartGame();
        return true;
    }
    return UIMenu::invoke(method);
}

bool UIMainMenu::invokeWith(std::string_view method, const engine::CallArgument& argument) {
    // An argument that is not a bool is refused before the name is looked at, so neither toggle is
    // ever called with a converted value.
    const bool* on = std::get_if<bool>(&argument);
    if (!on) return false;
    if (method == "ToggleVibrate") {
        ToggleVibrate(*on);
    } else if (method == "ToggleAudio") {
        ToggleAudio(*on);
    } else {
        return false;
    }
    return true;
}

}  // namespace game
