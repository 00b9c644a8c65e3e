/*
 * Fills the engine's shared component registry, pairing each presentation class with a string
 * name. The headers' data examples use these same strings as "type", so the pairing here is what
 * links such an entry to a C++ class. It is one flat run of add calls with no result and no
 * condition, so a caller runs it before relying on any of these names.
 */
#include "toolkit/ui/register_ui_types.h"

#include "engine/core/type_registry.h"
#include "toolkit/ui/disable_on_start.h"
#include "toolkit/ui/facing_camera.h"
#include "toolkit/ui/fx.h"
#include "toolkit/ui/fx_cam_animator.h"
#include "toolkit/ui/localization_manager.h"
#include "toolkit/ui/localized_text.h"
#include "toolkit/ui/place_between.h"
#include "toolkit/ui/text_wrapper.h"
#include "toolkit/ui/ui_align_to_world.h"
#include "toolkit/ui/ui_best_score_panel.h"
#include "toolkit/ui/ui_debug_toggle.h"
#include "toolkit/ui/ui_hold_button.h"
#include "toolkit/ui/ui_incrementable_counter.h"
#include "toolkit/ui/ui_incrementable_gauge.h"
#include "toolkit/ui/ui_input_blocker.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"
#include "toolkit/ui/ui_move_to_target.h"
#include "toolkit/ui/ui_non_drawing_graphic.h"
#include "toolkit/ui/ui_toggle_off_graphic.h"

namespace toolkit {

void registerToolkitUiTypes() {
    // Held by reference, so the entries go into the shared registry and not into a local copy.
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<FX>("FX");
    types.add<FXCamAnimator>("FXCamAnimator");
    types.add<FacingCamera>("FacingCamera");
    // The string is written out by hand, not derived from the class, so renaming the class leaves
    // data that says "PlaceBetween" unaffected, while changing the string does not.
    types.add<PlaceBetween>("PlaceBetween");
    types.add<DisableOnStart>("DisableOnStart");

    // Menus and UI helpers.
    types.add<UIMenuBase>("UIMenuBase");
    types.add<UIMenusController>("UIMenusController");
    types.add<UIInputBlocker>("UIInputBlocker");
    types.add<UIHoldButton>("UIHoldButton");
    types.add<UIToggleOffGraphic>("UIToggleOffGraphic");
    types.add<TextWrapper>("TextWrapper");
    types.add<UIMoveToTarget>("UIMoveToTarget");
    // This class and the next both come from ui_align_to_world.h; the header's name is not a
    // registered type.
    types.add<UIAlignToWorldPosition>("UIAlignToWorldPosition");
    types.add<UIAlignToWorldTarget>("UIAlignToWorldTarget");
    types.add<UITouchable>("UITouchable");
    types.add<UINonDrawingGraphic>("UINonDrawingGraphic");

    // Animated counters and gauges.
    types.add<UIIncrementableCounter>("UIIncrementableCounter");
    types.add<UIIncrementableGauge>("UIIncrementableGauge");
    types.add<UIBestScorePanel>("UIBestScorePanel");
    types.add<LocalizationManager>("LocalizationManager");
    types.add<LocalizedText>("LocalizedText");
    types.add<UIDebugToggle>("UIDebugToggle");
}

}  // namespace toolkit
