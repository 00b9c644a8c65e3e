/*
 * Shows the level's sections as a row of markers and keeps them in step with the run. Setup stores
 * the app and subscribes to the run's section events, so it must come before InitSections, which
 * rebuilds the row for the current level. RefreshSections then works out each marker's state from
 * the run's section index, with nothing carried over from earlier events.
 */
#include "game/screens/ui_level_sections_progression.h"

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/screen_rect.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"

namespace game {

void UILevelSectionsProgression::Setup(AppController& app) {
    appController = engine::Ref<AppController>(app);
    CoreController* core = app.coreGame.get();
    if (!core) {
        engine::log::error("UILevelSectionsProgression: the app has no coreGame", this);
        return;
    }
    // Both events lead to the same refresh; the flag tells whether the current section already
    // counts as complete.
    core->onSectionCompleted.addListener(*this, [this] { RefreshSections(true); });
    core->onSectionChanged.addListener(*this, [this] { RefreshSections(false); });
}

void UILevelSectionsProgression::InitSections() {
    AppController* app = appController.get();
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    if (!core) return;
    const std::int64_t level = app->GetPlayerLevel();
    if (UISection* start = startSection.get()) {
        // For a stored level of 4 the start marker reads 5 and the last marker, set below, reads
        // 6: the level being played and the one after it.
        start->SetLevel(level + 1);
        start->Refresh(false, true);
    }
    engine::GameObject* container = sectionsCont.get();
    if (container)
        for (size_t i = 0; i < container->childCount(); ++i) scene().destroy(container->child(i));
    // Dropped along with their objects, so that a refresh reaches only the new markers.
    sections.clear();
    if (!container || !sectionPrefab) {
        // A level without sections needs no markers, so the missing setup is an error only when
        // there are some.
        if (!core->CurrentLevelPrefabs().empty())
            engine::log::error("UILevelSectionsProgression: no sectionsCont or sectionPrefab",
                               this);
        return;
    }
    const size_t count = core->CurrentLevelPrefabs().size();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject& copy =
            engine::instantiate(*sectionPrefab, scene(), &container->transform());
        UISection* marker = copy.getComponent<UISection>();
        if (!marker) {
            engine::log::error("UILevelSectionsProgression: sectionPrefab has no UISection", this);
            scene().destroy(copy);
            continue;
        }
        placeMarker(*marker, i, count);
        if (i + 1 == count) marker->SetLevel(level + 2);
        sections.emplace_back(*marker);
    }
    // Gives the new markers their first state without waiting for an event.
    RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
    const AppController* app = appController.get();
    const CoreController* core = app ? app->coreGame.get() : nullptr;
    if (!core) return;
    const int k = core->CurrentSectionIndex();
    for (size_t i = 0; i < sections.size(); ++i) {
        UISection* marker = sections[i].get();
        if (!marker) continue;
        const int index = static_cast<int>(i);
        // With k at 2, markers 0 and 1 are complete, marker 2 is current, and later ones are
        // neither. Marker 2 is both current and complete when currentComplete is set.
        marker->Refresh(index == k, index < k || (index == k && currentComplete));
    }
}

// Evenly across the container, each centred on its share of the width.
void UILevelSectionsProgression::placeMarker(UISection& marker, size_t index, size_t count) const {
    engine::ScreenRect* rect = marker.getComponent<engine::ScreenRect>();
    if (!rect) return;
    // Four markers land at 0.125, 0.375, 0.625 and 0.875 of the width. The count is at least 1
    // here, as the call comes from the loop over the sections.
    const float x = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    // Equal anchors pin the marker to one point across the width; its vertical placement stays as
    // the template has it.
    rect->anchorMin.x = x;
    rect->anchorMax.x = x;
    rect->anchoredPosition.x = 0;
}

void UILevelSectionsProgression::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "startSection", startSection);
    engine::visit(v, "sectionPrefab", sectionPrefab);
    engine::visit(v, "sectionsCont", sectionsCont);
    engine::visit(v, "sections", sections, engine::kFieldRuntime);
    engine::visit(v, "appController", appController, engine::kFieldRuntime);
}

}  // namespace game
