#pragma once
// Hands a started run to the frame loop of the platform: the desktop's own loop, or the
// browser's, which calls one frame each time it draws.
#include <memory>

#include "app/runtime.h"

namespace deflect::app {

// The exit code of the run on the desktop. In a browser the run goes on after this returns
// (0), and it ends when its frames do.
int playFrames(std::unique_ptr<Runtime> runtime);

}  // namespace deflect::app
