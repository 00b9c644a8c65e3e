#pragma once
// The main menu: the level to play next, the best score, the sound and vibration switches, the
// language button, the version and the play button. Showing it asks the SDK for its banner. The
// back key asks before quitting (quitMenu).
//
//   {"type": "UIMainMenu", "level": "@Level", "bestScore": "@Best", "version": "@Version",
//    "soundsToggle": "@Sound", "vibrationToggle": "@Vibration", "quitMenu": "@Quit"}
#include "engine/core/ref.h"
#include "engine/core/value_event.h"
#include "engine/ui/toggle.h"
#include "game/screens/ui_menu.h"
#include "toolkit/ui/text_wrapper.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace game {

class UIQuitMenu;

class UIMainMenu : public UIMenu, public engine::TakesArguments {
public:
    engine::Ref<toolkit::TextWrapper> version;
    engine::Ref<toolkit::UIIncrementableCounter> level;
    engine::Ref<toolkit::UIIncrementableCounter> bestScore;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> soundsToggle;
    engine::Ref<UIQuitMenu> quitMenu;

    // The core controller's Go, once per show.
    void StartGame();
    void ToggleVibrate(bool on);
    void ToggleAudio(bool on);
    // The next language of the locale list (the language button).
    void NextLanguage();
    void InitVibrate();
    void InitSounds();

    void OnSetup() override;
    void Show() override;
    // The quit question, when there is one.
    bool OnBack() override;

    void visitFields(engine::FieldVisitor& v) override;
    // "StartGame" and "NextLanguage" from data; "ToggleVibrate" and "ToggleAudio" with a bool.
    bool invoke(std::string_view method) override;
    bool invokeWith(std::string_view method, const engine::CallArgument& argument) override;

private:
    bool started_ = false;
};

}  // namespace game
