#pragma once
// The scene's ambiance: picks the theme of a level index from the cycling list, writes its fog,
// sky gradient and special colours, and fires OnAmbianceChange for the appliers. The special
// materials are private copies made once on creation and shared by every renderer that uses
// their id, so a theme change is a handful of property writes whatever the scene holds.
//
// Themes go by index: ambiances[(index / changeAmbianceSectionCount) mod count], the
// remainder taken non-negative. An empty list keeps the previous look (one error); a count
// below 1 is taken as 1 (one error).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "engine/math/types.h"
#include "game/ambiance/ambiance_def.h"
#include "toolkit/core/unique_instance.h"

namespace engine {
class Camera;
class GameObject;
class Material;
}  // namespace engine

namespace game {

// The largest changeAmbianceSectionCount content may give.
inline constexpr int kMaxAmbianceSectionCount = 1000000;

class AmbianceController : public toolkit::UniqueInstance<AmbianceController> {
public:
    AmbianceController();
    ~AmbianceController() override;

    engine::AssetRef<AmbiancesDef> ambiancesDef;
    // Copied on creation and installed as the renderer's sky; none: no sky steps.
    engine::AssetRef<engine::Material> skyMatRef;
    // Kept for the scene; the controller changes no light.
    engine::Ref<engine::GameObject> dirLight;
    // Stored by UpdateCameraAmbiance; not read otherwise.
    engine::Ref<engine::Camera> camera;
    // Colour overrides by special id, and for the sky by _debugSkyColorKey.
    std::map<std::string, engine::Color> debugColors;
    int changeAmbianceSectionCount = 1;

    engine::AssetRef<AmbianceDef> CurrentAmbiance;
    std::shared_ptr<engine::Material> SkyMat;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> SpecialMats;
    engine::AssetRef<AmbianceDef> forcedAmbiance;
    int currentAmbianceIdx = 0;
    bool currentlyOnFire = false;
    engine::Event<> OnAmbianceChange;
    // The decoration spawners' draws: a generator of their own, so that a theme's decoration
    // does not shift the gameplay sequence of the shared one (a seeded run stays the same run).
    engine::UniformRandom decorationRandom{1};
    std::string _debugSkyColorKey = "debug_sky_color";

    const engine::AssetRef<AmbianceDef>& CurrentAmbianceToUse() const { return CurrentAmbiance; }

    // Selects and applies the theme of `index`; without forceReload a request for the same
    // index and fire flag as the last one does nothing (the first request always applies).
    void SetAmbianceIndex(int index, bool onFire, bool forceReload);
    // Forces `amb` for every index (none clears the force) and re-applies at once.
    void ForceAmbiance(const engine::AssetRef<AmbianceDef>& amb);
    // Applies a theme directly, leaving the index state alone.
    void TryAmbiance(const engine::AssetRef<AmbianceDef>& ambianceDef, bool onFire);
    void UpdateCameraAmbiance(engine::Camera* cam);
    // The private copy for the id, or null.
    std::shared_ptr<engine::Material> GetSpecialMat(std::string_view id) const;

    void visitFields(engine::FieldVisitor& v) override;

protected:
    void AwakeInstance() override;

private:
    // The theme of an index, or empty (after an error) when the list cannot give one.
    engine::AssetRef<AmbianceDef> SelectAmbiance(int index) const;
    void SetAmbiance(const engine::AssetRef<AmbianceDef>& def, bool fire);
    void ApplySpecialColor(const AmbianceDef& source, std::string_view sourceName);
    // The fog colour and sky material go to the scene's renderer, when it has one.
    void installSky();
    void setFog(engine::Color color);
};

// The list position of an index: (index / sectionsPerAmbiance) mod count, never negative;
// sectionsPerAmbiance below 1 counts as 1. count must be at least 1.
int ambianceSlot(int index, int sectionsPerAmbiance, int count);

}  // namespace game
