#pragma once

namespace game {

// The ambiance controller and its appliers.
void registerAmbianceTypes();

}  // namespace game
