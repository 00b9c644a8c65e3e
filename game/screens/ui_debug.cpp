/*
 * Runs the debug panel. On creation it finds the app and the interface group, at start it writes
 * the version, and afterwards invoke and invokeWith turn named calls from the buttons and toggles
 * into actions on the app or its run. OpenLevels rebuilds the level list, and a click on an entry
 * goes to PlayLevel, which sets the forced section and starts the run again. The app and the run
 * are looked up at each use, and an action that lacks the one it needs does nothing.
 */
#include "game/screens/ui_debug.h"

#include <string>
#include <variant>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "game/config/core_def.h"
#include "game/flow/shell/app_controller.h"
#include "game/level/section.h"
#include "toolkit/device/version_utils.h"

namespace game {
namespace {

// Climbs from the object to the root in two stages: first to the nearest group with
// ignoreParentGroups, taken as the panel's own, then to the next group above it, which is the
// result. Groups met before the panel's own are passed over. With groups A (ignoring its parents)
// under B under C, the result is B; without such an A, or with nothing above it, it is null.
engine::GroupAlpha* interfaceAbovePanel(engine::GameObject& object) {
    bool abovePanel = false;
    for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
        engine::GroupAlpha* group = t->gameObject().getComponent<engine::GroupAlpha>();
        if (!group) continue;
        if (abovePanel) return group;
        abovePanel = group->ignoreParentGroups;
    }
    return nullptr;
}

}  // namespace

void UIDebug::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "infos", infos);
    engine::visit(v, "ui", ui);
    engine::visit(v, "app", app, engine::kFieldRuntime);
    engine::visit(v, "searchResultList", searchResultList);
    engine::visit(v, "searchResultMenu", searchResultMenu);
    engine::visit(v, "searchResultButtonPrefab", searchResultButtonPrefab);
    engine::visit(v, "entryGap", entryGap);
}

void UIDebug::onCreate() {
    if (AppController* found = scene().findFirst<AppController>(true))
        app = engine::Ref<AppController>(found);
    // A group set from data wins; the search runs only when there is none.
    if (!ui)
        if (engine::GroupAlpha* group = interfaceAbovePanel(gameObject()))
            ui = engine::Ref<engine::GroupAlpha>(group);
}

void UIDebug::onStart() {
    toolkit::TextWrapper* label = infos.get();
    if (!label) return;
    const toolkit::VersionData& version = toolkit::VersionUtils::GetVersionData(scene());
    label->setText("Version : " + version.GetFullDebugVersion());
}

CoreController* UIDebug::core() const {
    const AppController* controller = app.get();
    return controller ? controller->coreGame.get() : nullptr;
}

void UIDebug::ResetData() {
    if (AppController* controller = app.get()) controller->ResetData();
}

void UIDebug::RestartLevel() {
    if (AppController* controller = app.get()) controller->Restart();
}

void UIDebug::LevelUp() {
    if (AppController* controller = app.get()) controller->DebugNextLevel();
}

void UIDebug::ToggleUI(bool value) {
    // Only the alpha changes, so the objects under the group stay active.
    if (engine::GroupAlpha* group = ui.get()) group->alpha = value ? 1.0f : 0.0f;
}

void UIDebug::SetInvincibleAis(bool value) {
    AppController* controller = app.get();
    if (!controller) return;
    // Set before the restart, so that the new run starts with the setting already in place.
    controller->SetInvincibleAis(value);
    controller->Restart();
}

void UIDebug::SetInvinciblePlayer(bool value) {
    // The flag lives on the run and not on the app, but it too is set before the restart.
    if (CoreController* run = core()) run->debugInvinciblePlayer = value;
    if (AppController* controller = app.get()) controller->Restart();
}

void UIDebug::OpenLevels() {
    engine::GameObject* list = searchResultList.get();
    if (!list || !searchResultButtonPrefab) {
        engine::log::error(
            "UIDebug: the level list needs searchResultList and "
            "searchResultButtonPrefab",
            this);
        return;
    }
    // Destroyed entries remain children for a while, marked as pending, so the index can run
    // straight through; AddEntry leaves them out of its count for the same reason.
    for (size_t i = 0; i < list->childCount(); ++i) scene().destroy(list->child(i));
    // The list's parent is expected to hold the scroll view; a list scrolled down earlier would
    // otherwise open away from its first entry.
    if (engine::Transform* holder = list->transform().parent())
        if (auto* scroll = holder->gameObject().getComponent<engine::ScrollView>())
            scroll->scrollToTop();
    if (UIMenu* menu = searchResultMenu.get()) menu->Show();
    // Added before the run is looked up, so this entry is there even when no CoreDef can be found.
    // The null section means no forced level.
    if (engine::Button* entry = AddEntry(kDefaultLevels))
        entry->onClick.addListener(*this, [this] { PlayLevel(nullptr); });
    CoreController* run = core();
    const CoreDef* def = run ? run->CoreDef() : nullptr;
    if (!def) return;
    for (const SectionTemplate& section : def->sections) {
        const std::vector<std::string> problems = SectionProblems(section);
        // An entry with problems gets no click listener besides being made not interactable.
        if (!problems.empty()) {
            for (const std::string& problem : problems)
                engine::log::warning("UIDebug: not playable: " + problem, this);
            if (engine::Button* entry =
                    AddEntry(std::string(sectionName(section)) + std::string(kFaultyMark)))
                entry->interactable = false;
            continue;
        }
        // The listener captures its own copy of the section, so the pointer passed to PlayLevel is
        // valid whenever the click comes. Capturing the loop's reference would tie it to the
        // config's list.
        if (engine::Button* entry = AddEntry(sectionName(section)))
            entry->onClick.addListener(*this, [this, section] { PlayLevel(&section); });
    }
}

void UIDebug::PlayLevel(const SectionTemplate* section) {
    CoreController* run = core();
    if (!run) return;
    // Cleared first, so an earlier pick never lingers: the list ends up with one section, or empty
    // for the default entry. It has to be filled before Warmup and Go start the level again.
    run->debugForcedLevel.clear();
    if (section) run->debugForcedLevel.push_back(*section);
    run->Warmup(run->CurrentLevelIdx());
    run->Go();
}

// Both searchResultList and the prefab are used unchecked here; OpenLevels tests them before its
// first call.
engine::Button* UIDebug::AddEntry(std::string_view name) {
    engine::GameObject* list = searchResultList.get();
    // Counted before the new entry is created, which would otherwise count itself and sit one step
    // too low.
    size_t shown = 0;  // the entries before this one, those of an earlier listing left out
    for (size_t i = 0; i < list->childCount(); ++i)
        if (!list->child(i).isPendingDestroy()) ++shown;
    engine::GameObject& entry =
        engine::instantiate(*searchResultButtonPrefab, scene(), &list->transform());
    // The template's own position is that of the first entry. With a height of 100 and a gap of
    // 16, the third entry (two shown before it) goes 232 units lower.
    if (engine::ScreenRect* rect = entry.getComponent<engine::ScreenRect>())
        rect->anchoredPosition.y -= float(shown) * (rect->sizeDelta.y + entryGap);
    if (engine::TextLabel* label = entry.getComponentInChildren<engine::TextLabel>(true))
        label->text = std::string(name);
    entry.setName(name);
    return entry.getComponent<engine::Button>();
}

bool UIDebug::invoke(std::string_view method) {
    if (method == "ResetData") {
        ResetData();
    } else if (method == "RestartLevel") {
        RestartLevel();
    } else if (method == "LevelUp") {
        LevelUp();
    } else if (method == "OpenLevels") {
        OpenLevels();
    } else {
        return Component::invoke(method);
    }
    return true;
}

// Only bool arguments are taken: another type, like an unknown name, gives false and changes
// nothing.
bool UIDebug::invokeWith(std::string_view method, const engine::CallArgument& argument) {
    const bool* value = std::get_if<bool>(&argument);
    if (!value) return false;
    if (method == "ToggleUI") {
        ToggleUI(*value);
    } else if (method == "SetInvincibleAis") {
        SetInvincibleAis(*value);
    } else if (method == "SetInvinciblePlayer") {
        SetInvinciblePlayer(*value);
    } else {
        return false;
    }
    return true;
}

}  // namespace game
