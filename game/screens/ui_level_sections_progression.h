#pragma once
// The section progress bar of the in-game screen: a start marker with the level's number, one
// marker per section of the level (the last with the next level's number), each shown current
// or complete as the run goes from section to section. Rebuilt at every show of the screen
// (InitSections); the markers are spread evenly across their container.
//
//   {"type": "UILevelSectionsProgression", "startSection": "@Start",
//    "sectionPrefab": "templates/ui_section.json", "sectionsCont": "@Markers"}
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/screens/ui_section.h"

namespace game {

class AppController;

class UILevelSectionsProgression : public engine::Component {
public:
    engine::Ref<UISection> startSection;
    engine::AssetRef<engine::Template> sectionPrefab;  // its root carries a UISection
    engine::Ref<engine::GameObject> sectionsCont;
    std::vector<engine::Ref<UISection>> sections;  // in section order
    engine::Ref<AppController> appController;

    // Once, by the in-game screen: follows the run's section events from then on.
    void Setup(AppController& app);
    // The markers of the current level, in place of the previous ones.
    void InitSections();
    // Markers before the current section complete, the current one current (and complete
    // when `currentComplete`).
    void RefreshSections(bool currentComplete);

    void visitFields(engine::FieldVisitor& v) override;

private:
    void placeMarker(UISection& marker, size_t index, size_t count) const;
};

}  // namespace game
