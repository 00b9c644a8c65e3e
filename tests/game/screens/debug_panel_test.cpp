// The shipped debug panel under the screens: the hidden toggle and its password, the tools
// calling the application, and the level list with a faulty section in the configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content_folder.h"
#include "engine/core/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "game/config/core_def.h"
#include "game/flow/run/run_enemies.h"
#include "game/screens/ui_debug.h"
#include "tests/game/screens/screens_world.h"
#include "toolkit/ui/ui_debug_toggle.h"

namespace {

// Stands in for the enemy controller: keeps the invincibility asked of it.
struct EnemiesProbe : engine::Component, game::RunEnemies {
    // Starts false, so a true seen later can only have come through SetDebugInvincibleAis.
    bool invincible = false;
    void Setup(game::CoreController&) override {}
    void StopEnemies() override {}
    void SetDebugInvincibleAis(bool value) override { invincible = value; }
};

using Names = std::vector<std::string>;

// Depth first, each child before its own children, so the first match in that order wins when a
// name repeats. Inactive objects are found too; the root itself is not compared, and no match
// gives null.
engine::GameObject* findBelow(engine::GameObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.child(i);
        if (child.name() == name) return &child;
        if (engine::GameObject* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

// The shipped template placed under the screens as the game's scene places it, the screens
// with the group that hides them; the configuration lists a section without an END tile
// between two good ones, both harder than the level's band draws.
class DebugPanel : public game_test::ScreensTest {
protected:
    // Everything is wired before a test calls launch(), so the application starts with the extra
    // sections, the probe and the panel in place. Tests can still change the panel before that
    // call.
    DebugPanel() {
        // Added after the section already in the configuration, which makes the order One, Broken,
        // Two; the level list and sections[2] below rely on it.
        content.writeSection("sections/broken.json", "Broken", 2, {"###", "###", "#S#"});
        content.writeSection("sections/two.json", "Two", 2, {"#E#", "###", "#S#"});
        for (const char* path : {"sections/broken.json", "sections/two.json"})
            def->sections.emplace_back(content.assets().load<engine::Template>(path), path);
        enemies = &core->gameObject().addComponent<EnemiesProbe>();
        core->aiController = engine::Ref<game::RunEnemies>(enemies);
        screensGroup = &screens->addComponent<engine::GroupAlpha>();
        const auto source = shipped.load<engine::Template>("templates/ui_debug.json");
        // The panel must be set before part() is called, which searches below it.
        panel = &engine::instantiate(*source, world->scene, &screens->transform());
        toggle = panel->getComponent<toolkit::UIDebugToggle>();
        debug = part("Tools").getComponent<game::UIDebug>();
    }
    // A missing name fails the test, and the panel itself stands in because a reference has to be
    // returned.
    engine::GameObject& part(std::string_view name) {
        engine::GameObject* found = findBelow(*panel, name);
        EXPECT_TRUE(found) << name;
        return found ? *found : *panel;
    }
    // Each tap lets 0.1 seconds pass, so the four that open the panel are close enough together to
    // count as one series.
    void tap() {
        toggle->debugToggle->gameObject().getComponent<engine::Button>()->click();
        seconds(0.1f);
    }
    // Opens the entry with four taps, then submits the password by its button as a tester would.
    // It checks nothing itself: with a wrong password the tools simply stay closed.
    void unlock(const char* password = "zuvo") {
        for (int i = 0; i < 4; ++i) tap();
        toggle->passInput->text = password;
        toggle->passSumbitButton->click();
        frames(1);
    }
    // The list's entries still standing, in order.
    Names entries() {
        Names names;
        engine::GameObject& list = *debug->searchResultList;
        // Destroyed entries remain children until a frame has run, so right after the list is
        // rebuilt the old ones have to be skipped.
        for (size_t i = 0; i < list.childCount(); ++i)
            if (!list.child(i).isPendingDestroy()) names.push_back(list.child(i).name());
        return names;
    }
    engine::Button& entry(std::string_view name) {
        engine::GameObject& list = *debug->searchResultList;
        // The same name can be there twice just after a rebuild; only the entry that is not being
        // destroyed is the one to click.
        for (size_t i = 0; i < list.childCount(); ++i)
            if (list.child(i).name() == name && !list.child(i).isPendingDestroy())
                return *list.child(i).getComponent<engine::Button>();
        ADD_FAILURE() << "no entry " << name;
        // The first child stands in after the failure, so the list must not be empty here.
        return *list.child(0).getComponent<engine::Button>();
    }
    // True only if the section is part of the current level and the run has started; a level
    // merely prepared behind the menu does not count.
    bool playing(const char* sectionPath) const {
        for (const game::SectionTemplate& s : core->CurrentLevelPrefabs())
            if (s.path() == sectionPath)
                return core->GameStateMachine.CurrentState() == &core->GS_STARTED;
        return false;
    }

    engine::Assets shipped{engine::defaultContentDir()};
    engine::GroupAlpha* screensGroup = nullptr;
    engine::GameObject* panel = nullptr;
    toolkit::UIDebugToggle* toggle = nullptr;
    game::UIDebug* debug = nullptr;
    EnemiesProbe* enemies = nullptr;
};

// Three taps leave the panel closed and the fourth opens the password entry, not the tools.
TEST_F(DebugPanel, TheHiddenToggleOpensOnFourTapsAndOnlyTheExactPasswordGivesTheTools) {
    launch();
    ASSERT_TRUE(toggle && debug);
    EXPECT_EQ(toggle->debugToggle->alpha, 0.0f) << "invisible on every screen";
    EXPECT_FALSE(part("Panel").activeSelf());
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_FALSE(part("Panel").activeSelf());
    tap();
    EXPECT_TRUE(part("Password").activeInHierarchy());
    EXPECT_FALSE(part("Tools").activeInHierarchy());
    // The right letters in the wrong case are refused. The entry stays open, so the next try needs
    // no new taps.
    toggle->passInput->text = "ZUVO";
    toggle->passSumbitButton->click();
    frames(1);
    EXPECT_FALSE(part("Tools").activeInHierarchy());
    toggle->passInput->text = "zuvo";
    toggle->passSumbitButton->click();
    frames(1);
    EXPECT_TRUE(part("Tools").activeInHierarchy());
    EXPECT_FALSE(part("Password").activeInHierarchy());
    EXPECT_EQ(part("Infos").getComponent<engine::TextLabel>()->text,
              "Version : 0.1.1-0-local-unknown");
    EXPECT_EQ(shown(), Names{"MainMenu"}) << "the panel is no menu of the screens";
}

// A build that ships with no password in the content: the toggle is gone and nothing opens it.
TEST_F(DebugPanel, AShippingBuildWithoutAPasswordHasNoPanel) {
    // Has to be emptied before launch(), as the toggle's object is already expected to be off once
    // the application has started.
    toggle->buildDefaultPassword = "";
    launch();
    EXPECT_FALSE(toggle->debugToggle->gameObject().activeSelf());
    // The handlers are called directly because the button's object is inactive; even so, neither
    // the taps nor a typed password may open anything.
    for (int i = 0; i < 4; ++i) toggle->ToggleClicked();
    toggle->passInput->text = "zuvo";
    toggle->SubmitPassword();
    frames(1);
    EXPECT_FALSE(part("Panel").activeSelf());
    EXPECT_FALSE(part("Tools").activeSelf());
}

TEST_F(DebugPanel, TheToolsResetRestartSkipAndGoInvincible) {
    launch();
    unlock();
    part("LevelUp").getComponent<engine::Button>()->click();
    frames(1);
    part("LevelUp").getComponent<engine::Button>()->click();
    frames(1);
    // Two level-ups take the index from 0 to 2, in the save and in the running game alike, and
    // each leads back to the main menu.
    EXPECT_EQ(savedLevel(), 2);
    EXPECT_EQ(shown(), Names{"MainMenu"});
    EXPECT_EQ(core->CurrentLevelIdx(), 2);

    part("RestartLevel").getComponent<engine::Button>()->click();
    frames(1);
    // A restart goes straight into play without stopping at the menu.
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
    EXPECT_EQ(shown(), Names{"CoreGame"});

    part("ResetData").getComponent<engine::Button>()->click();
    frames(1);
    EXPECT_EQ(savedLevel(), 0);
    EXPECT_EQ(core->CurrentLevelIdx(), 0);
    EXPECT_EQ(shown(), Names{"MainMenu"});

    engine::Toggle& player = *part("InvinciblePlayer").getComponent<engine::Toggle>();
    // The reset above left the game in the main menu, so the started state checked below comes
    // from this switch alone.
    player.invoke("Toggle");
    frames(1);
    EXPECT_TRUE(core->debugInvinciblePlayer);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED) << "restarted";
    part("InvincibleAis").getComponent<engine::Toggle>()->invoke("Toggle");
    frames(1);
    EXPECT_TRUE(enemies->invincible);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
}

// Hiding the game's interface hides every screen's canvas, not the panel that brings it back.
TEST_F(DebugPanel, HidingTheInterfaceLeavesThePanelShown) {
    launch();
    unlock();
    engine::Toggle& showUi = *part("ShowUI").getComponent<engine::Toggle>();
    EXPECT_TRUE(showUi.isOn);
    // The first flip turns the switch off and takes the group's alpha to 0; the second brings it
    // back to 1.
    showUi.invoke("Toggle");
    frames(1);
    EXPECT_EQ(screensGroup->alpha, 0.0f);
    EXPECT_EQ(engine::groupStateOf(mainMenu->gameObject()).alpha, 0.0f);
    // The panel is a child of the screens, so the hidden group lies above it as well; its own
    // alpha must not follow, or the switch could not be reached again.
    EXPECT_EQ(engine::groupStateOf(part("ResetData")).alpha, 1.0f);
    showUi.invoke("Toggle");
    frames(1);
    EXPECT_EQ(engine::groupStateOf(mainMenu->gameObject()).alpha, 1.0f);
}

// The list opens with the entry for the default levels, followed by the sections in configuration
// order: 1 + 3 = 4 entries.
TEST_F(DebugPanel, TheLevelListHoldsEachSectionOnceAndMarksTheFaultyOne) {
    launch();
    unlock();
    const Names expected = {"DEFAULT LEVELS", "One", "Broken (faulty)", "Two"};
    debug->OpenLevels();
    EXPECT_EQ(entries(), expected);
    debug->OpenLevels();
    EXPECT_EQ(entries(), expected) << "the first list's entries are destroyed, the new ones added";
    frames(1);
    // After a frame the destroyed entries are really gone, so the plain child count matches the
    // names.
    EXPECT_EQ(debug->searchResultList->childCount(), expected.size());
    EXPECT_EQ(shown(), (Names{"MainMenu", "Levels"}));
    EXPECT_FALSE(entry("Broken (faulty)").interactable);
    EXPECT_EQ(entry("Two").gameObject().getComponentInChildren<engine::TextLabel>()->text, "Two");
    // The entries stand one under the other.
    const float y0 =
        entry("DEFAULT LEVELS").gameObject().getComponent<engine::ScreenRect>()->anchoredPosition.y;
    const float y1 =
        entry("One").gameObject().getComponent<engine::ScreenRect>()->anchoredPosition.y;
    // Anchored y grows upwards, so the lower entry has the smaller value.
    EXPECT_LT(y1, y0);

    entry("Broken (faulty)").click();
    frames(1);
    EXPECT_NE(core->GameStateMachine.CurrentState(), &core->GS_STARTED) << "cannot be picked";

    // Section Two lies outside the level's band, so it can only be played because it was picked
    // here.
    entry("Two").click();
    frames(1);
    EXPECT_TRUE(playing("sections/two.json"));
    EXPECT_TRUE(core->debugForcedLevel.empty()) << "used by the warm-up";
    // Playing a picked section leaves the player's progress where it was.
    EXPECT_EQ(core->CurrentLevelIdx(), 0);

    debug->OpenLevels();
    frames(1);
    // Forces section Two by hand, so that the default entry has something to clear; if it were
    // left in place, Two would be played again.
    core->debugForcedLevel = {def->sections[2]};
    entry("DEFAULT LEVELS").click();
    frames(1);
    EXPECT_TRUE(playing("sections/one.json")) << "the level's own band: section One only";
    EXPECT_FALSE(playing("sections/two.json"));
}

}  // namespace
