/*
 * Makes the device components known to the engine under the names that scene data gives as "type";
 * renaming one here means changing that data too.
 */
#include "toolkit/device/register_device_types.h"

#include "engine/core/type_registry.h"
#include "toolkit/device/audio_manager.h"
#include "toolkit/device/rating_manager.h"
#include "toolkit/device/screen_autorotation.h"
#include "toolkit/device/sfx_instance.h"
#include "toolkit/device/vibration_manager.h"

namespace toolkit {

void registerToolkitDeviceTypes() {
    engine::ComponentTypes& types = engine::componentTypes();
    types.add<AudioManager>("AudioManager");
    // The built-in template in sfx.cpp uses this name as well.
    types.add<SFXInstance>("SFXInstance");
    types.add<VibrationManager>("VibrationManager");
    types.add<RatingManager>("RatingManager");
    types.add<ScreenAutorotation>("ScreenAutorotation");
}

}  // namespace toolkit
