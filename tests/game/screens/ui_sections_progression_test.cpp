// The section progress bar: the start marker with the level number, one marker per section
// with the next level's number on the last, and the markers current or complete as the run
// clears a section and enters the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/screens/ui_level_sections_progression.h"
#include "tests/game/app_world.h"

namespace {

using game::UISection;

// The marker template used both for the start marker and as the section prefab. Its badge begins
// inactive, so a level number shows only on a marker where the bar has switched the badge on. The
// "@" references name ids inside the template, so they must match the "id" values here.
constexpr const char* kMarker = R"({"name": "Marker", "id": "marker", "components": [
    {"type": "ScreenRect"},
    {"type": "Animator", "controller": "animation/marker.json"},
    {"type": "UISection", "anim": "@marker", "levelTxt": "@number", "levelCont": "@badge"}],
  "children": [{"name": "Badge", "id": "badge", "active": false, "children": [
    {"name": "Number", "id": "number", "components": [{"type": "ScreenRect"}, {"type": "TextLabel"},
      {"type": "TextWrapper", "autoFind": false, "uiTexts": ["@number"]}]}]}]})";

// The controller has a single state and no transitions, since the tests read the two Bool
// parameters and not what is animated. The parameter names must match those that states() asks
// for.
constexpr const char* kController = R"({"parameters": [{"name": "Current", "type": "Bool"},
    {"name": "Complete", "type": "Bool"}], "states": [{"name": "Idle"}]})";

class SectionsTest : public game_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        content.write("templates/marker.json", kMarker);
        content.write("animation/marker.json", kController);
    }

    // A player on level index `level` in a level of `sections` sections, and the bar set up.
    void build(int level, int sections) {
        // The save holds the zero-based level index and has to be written before launch().
        writeSave(R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[)" +
                  std::to_string(level) + R"(]},"vibrationEnabled":true,"audioEnabled":true})");
        launch();
        world->frames(1);
        // The template is held by value because the next line changes the forced level, which
        // CurrentLevelPrefabs() then reports. Repeating one section is enough, as the bar's tests
        // depend on the number of sections and not on their content.
        const game::SectionTemplate one = core->CurrentLevelPrefabs().front();
        core->debugForcedLevel.assign(size_t(sections), one);
        app->Quit();
        // Confirms that after Quit() the level really has the forced sections, before the bar is
        // built from it.
        ASSERT_EQ(core->CurrentLevelPrefabs().size(), size_t(sections));

        engine::Scene& scene = world->scene;
        engine::GameObject& canvas = scene.createObject("InGame");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& bar = scene.createObject("SectionsProgression", &canvas);
        bar.addComponent<engine::ScreenRect>();
        const auto source = content.assets().load<engine::Template>("templates/marker.json");
        // The start marker hangs directly under the bar, outside the Markers container, so the
        // container's child count covers section markers alone.
        start = engine::instantiate(*source, scene, &bar.transform()).getComponent<UISection>();
        engine::GameObject& markers = scene.createObject("Markers", &bar);
        markers.addComponent<engine::ScreenRect>();
        progression = &bar.addComponent<game::UILevelSectionsProgression>();
        progression->startSection = start;
        progression->sectionPrefab = {source, "templates/marker.json"};
        progression->sectionsCont = &markers;
        // The references above are filled in before Setup, and InitSections comes last because it
        // creates the markers from them.
        progression->Setup(*app);
        progression->InitSections();
    }

    // Returns "-" when the badge is missing or switched off, so text left in a hidden label is not
    // taken for a shown number. It reads the badge's own active flag and ignores the state of its
    // parents.
    static std::string number(const UISection& marker) {
        const engine::GameObject* badge = marker.levelCont.get();
        if (!badge || !badge->activeSelf()) return "-";
        return marker.levelTxt->text();
    }
    // Each marker as "current"/"complete"/"both"/"-".
    std::string states() const {
        // Builds one letter per marker in section order: B for both flags, C for current, X for
        // complete and "-" for neither. "XC-" thus means the first section is cleared, the second
        // is being played and the third is still ahead.
        std::string out;
        for (const engine::Ref<UISection>& ref : progression->sections) {
            const engine::Animator& anim = *ref->anim;
            const bool current = anim.GetBool("Current");
            const bool complete = anim.GetBool("Complete");
            out += current && complete ? "B" : current ? "C" : complete ? "X" : "-";
        }
        return out;
    }

    UISection* start = nullptr;
    game::UILevelSectionsProgression* progression = nullptr;
};

TEST_F(SectionsTest, StartShowsTheLevelAndTheLastMarkerTheNextOne) {
    // Level index 4 is shown to the player as 5, and the last marker announces level 6.
    build(4, 3);
    EXPECT_EQ(number(*start), "5");
    EXPECT_TRUE(start->anim->GetBool("Complete")) << "the start marker always shows complete";
    EXPECT_FALSE(start->anim->GetBool("Current"));
    ASSERT_EQ(progression->sections.size(), 3u);
    EXPECT_EQ(number(*progression->sections[0]), "-");
    EXPECT_EQ(number(*progression->sections[1]), "-");
    EXPECT_EQ(number(*progression->sections[2]), "6");
    EXPECT_EQ(states(), "C--");
    // Spread across the bar.
    std::vector<float> xs;
    for (const auto& marker : progression->sections)
        xs.push_back(marker->getComponent<engine::ScreenRect>()->anchorMin.x);
    // Each marker sits in the middle of its equal share of the bar, at (i + 0.5) / n. With three
    // sections that gives 1/6, 3/6 and 5/6.
    EXPECT_EQ(xs, (std::vector<float>{1.0f / 6, 0.5f, 5.0f / 6}));
}

TEST_F(SectionsTest, MarkersTurnCompleteAndCurrentAsTheRunAdvances) {
    build(0, 3);
    app->Go();
    core->EndSection();
    // Checked before any frame runs: the cleared marker stays current as well until the run enters
    // the next section.
    EXPECT_EQ(states(), "B--") << "the cleared section's marker turns complete";
    world->frames(200);
    EXPECT_EQ(core->CurrentSectionIndex(), 1);
    EXPECT_EQ(states(), "XC-") << "the next section is current, the earlier complete";
    core->EndSection();
    world->frames(200);
    core->EndSection();
    world->frames(200);
    // The index ends one past the last section, 3 for sections 0 to 2, so no marker matches it as
    // current.
    EXPECT_EQ(core->CurrentSectionIndex(), 3);
    EXPECT_EQ(states(), "XXX") << "after the last section every marker is complete, none current";
}

TEST_F(SectionsTest, ARebuildReplacesTheMarkers) {
    build(1, 3);
    // Copies the references, not the markers, so they can still be tested once InitSections has
    // replaced the list.
    const std::vector<engine::Ref<UISection>> old = progression->sections;
    core->debugForcedLevel.assign(2, core->CurrentLevelPrefabs().front());
    app->Quit();
    progression->InitSections();
    ASSERT_EQ(progression->sections.size(), 2u);
    EXPECT_EQ(number(*progression->sections[1]), "3");
    // A frame passes before the old references are expected to be empty and the container to hold
    // just the two new markers.
    world->frames(1);
    for (const engine::Ref<UISection>& marker : old) EXPECT_FALSE(marker) << "destroyed";
    EXPECT_EQ(progression->sectionsCont->childCount(), 2u);
    EXPECT_EQ(states(), "C-");
}

// A marker whose animator is inactive keeps its look.
TEST_F(SectionsTest, AnInactiveMarkerKeepsItsLook) {
    build(0, 2);
    progression->sections[1]->gameObject().setActive(false);
    app->Go();
    core->EndSection();
    world->frames(200);
    // The marker is switched back on only after the run has entered its section. The change it
    // missed is not applied afterwards, so it reads "-" where an active one would read "C".
    progression->sections[1]->gameObject().setActive(true);
    EXPECT_EQ(states(), "X-");
}

}  // namespace
