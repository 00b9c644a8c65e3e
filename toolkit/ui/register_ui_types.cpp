#include "toolkit/ui/register_ui_types.h"

#include "engine/core/type_registry.h"
#include "toolkit/ui/disable_on_start.h"
#include "toolkit/ui/facing_camera.h"
#include "toolkit/ui/fx.h"
#include "toolkit/ui/fx_cam_animator.h"
#include "toolkit/ui/place_between.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"

namespace toolkit {

void registerToolkitUiTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<FX>("FX");
    types.add<FXCamAnimator>("FXCamAnimator");
    types.add<FacingCamera>("FacingCamera");
    types.add<PlaceBetween>("PlaceBetween");
    types.add<DisableOnStart>("DisableOnStart");

    // Animated counters and gauges.
    types.add<UIIncrementableCounter>("UIIncrementableCounter");
    types.add<UIIncrementableGauge>("UIIncrementableGauge");
}

}  // namespace toolkit
