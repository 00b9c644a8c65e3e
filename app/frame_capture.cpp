/*
 * Copies the renderer's pixels into a texture; a scene without a Renderer service and a failed
 * read give the same error.
 */
#include "app/frame_capture.h"

#include "engine/render/renderer.h"

namespace deflect::app {

bool captureFrame(engine::Scene& scene, engine::Texture& picture, std::string& error) {
    const auto* renderer = scene.service<engine::Renderer>();
    if (!renderer || !renderer->readPixels(picture.rgba, picture.width, picture.height)) {
        error = "the frame cannot be read back (no GPU)";
        return false;
    }
    return true;
}

}  // namespace deflect::app
