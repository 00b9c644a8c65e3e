#pragma once
// The testers' tools behind the debug toggle: the build's full version, data reset, restart,
// level skip, invincible enemies or player, hiding the game's interface, and a list that plays
// the current level normally or built around any one section template.
//
// A section template that cannot be played (no Section, no ground, no START or END tile) is
// listed with kFaultyMark and cannot be picked, and its problems are logged: picking it would
// leave the run without a level.
//
//   {"type": "UIDebug", "infos": "@Infos", "ui": "@Screens", "searchResultList": "@List",
//    "searchResultMenu": "@Levels", "searchResultButtonPrefab": "templates/ui_debug_entry.json",
//    "entryGap": 16}
// Its buttons call "ResetData", "RestartLevel", "LevelUp" and "OpenLevels"; its toggles
// "ToggleUI", "SetInvincibleAis" and "SetInvinciblePlayer".
#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/value_event.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "game/config/section_template.h"
#include "game/screens/ui_menu.h"
#include "toolkit/ui/text_wrapper.h"

namespace game {

class AppController;
class CoreController;

class UIDebug : public engine::Component, public engine::TakesArguments {
public:
    static constexpr std::string_view kDefaultLevels = "DEFAULT LEVELS";
    static constexpr std::string_view kFaultyMark = " (faulty)";

    engine::Ref<toolkit::TextWrapper> infos;
    // The game's whole interface. When not set: the first group above the panel's own (the
    // group that keeps the panel shown when the interface is hidden, ignoring its parents').
    engine::Ref<engine::GroupAlpha> ui;
    engine::Ref<AppController> app;  // found in the scene on creation
    engine::Ref<engine::GameObject> searchResultList;
    engine::Ref<UIMenu> searchResultMenu;
    engine::AssetRef<engine::Template> searchResultButtonPrefab;
    // Canvas units between two entries, stacked downwards from where the template places one.
    float entryGap = 16;

    void ResetData();
    void RestartLevel();
    void LevelUp();
    void ToggleUI(bool value);
    void SetInvincibleAis(bool value);
    void SetInvinciblePlayer(bool value);
    void OpenLevels();

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    bool invoke(std::string_view method) override;
    bool invokeWith(std::string_view method, const engine::CallArgument& argument) override;

private:
    CoreController* core() const;
    // Plays the current level at once, with `section` as its whole middle, or normally.
    void PlayLevel(const SectionTemplate* section);
    // One list entry captioned `name` under searchResultList (set, as the template is), its
    // button (null without one).
    engine::Button* AddEntry(std::string_view name);
};

}  // namespace game
