/*
 * Holds the one set of switches, created at the first call and shared by every caller.
 */
#include "game/flow/device_switches.h"

namespace game {

DeviceSwitches& deviceSwitches() {
    static DeviceSwitches switches;
    return switches;
}

}  // namespace game
