#pragma once
// The last rendered frame read back from the scene's renderer, for the previews.
#include <string>

#include "engine/core/scene.h"
#include "engine/render/texture.h"

namespace deflect::app {

// False, with why, when the frame cannot be read (no GPU).
bool captureFrame(engine::Scene& scene, engine::Texture& picture, std::string& error);

}  // namespace deflect::app
