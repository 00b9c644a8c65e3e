/*
 * Each frame, collects what the scene's main camera sees into a draw list, counts it and, given a
 * GPU device, draws it. Whether device_ is set decides between drawing and merely counting; the
 * constructor settles that once. The display is borrowed and must outlive the renderer.
 */
#include "engine/render/renderer.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/png.h"

namespace engine {

namespace {
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
}  // namespace

Renderer::Renderer(Display* display) : display_(display) {
    if (!display_ || !display_->hasGpu()) return;
    width_ = display_->width();
    height_ = display_->height();
    // Comes before the device is made, since creating GL objects needs the display's context.
    display_->beginFrame();
    device_ = std::make_unique<GlDevice>();
    std::string error;
    if (!device_->ready(error)) {
        log::error("rendering disabled: " + error);
        // Without the device the renderer goes on as if headless, and hasGpu() returns false.
        device_.reset();
    }
}

Renderer::~Renderer() {
    if (device_) display_->beginFrame();  // its context, for releasing the GPU objects
}

// Sizes that are not positive are ignored. With a device, render() takes the display's size over
// this one.
void Renderer::setTargetSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void Renderer::render(Scene& scene) {
    if (device_) {
        display_->beginFrame();
        width_ = display_->width();
        height_ = display_->height();
    }
    const auto start = std::chrono::steady_clock::now();
    Camera* camera = Camera::main(scene);
    // Reset before the camera check, so a frame without a camera does not report the previous
    // frame's counts.
    stats_ = {};
    if (!camera) {
        list_.clear();
        stats_.prepareMilliseconds = millisecondsSince(start);
        return;
    }
    // Set before prepare, so that the list is built with this frame's size.
    camera->pixelWidth = width_;
    camera->pixelHeight = height_;
    list_.prepare(scene, *camera);
    const Material* sky = camera->clearFlags == CameraClear::Skybox && settings_.skybox
                              ? settings_.skybox.get()
                              : nullptr;
    stats_.batches = int(list_.batches().size());
    // The sky adds one draw call and three vertices but no batch: 10 batches make 11 calls.
    stats_.drawCalls = stats_.batches + (sky ? 1 : 0);
    stats_.vertices = list_.vertexCount() + (sky ? 3 : 0);
    stats_.renderables = list_.renderableCount();
    stats_.prepareMilliseconds = millisecondsSince(start);
    // The counts are complete by now, so they are the same without a GPU; drawMilliseconds stays
    // 0.
    if (!device_) return;
    const auto drawStart = std::chrono::steady_clock::now();
    device_->draw(list_, settings_, *camera, sky, width_, height_, &scene.assets());
    stats_.drawMilliseconds = millisecondsSince(drawStart);
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // A device exists only with a display, so testing device_ also guards the display_ pointer.
    return device_ && display_->readPixels(rgba, width, height);
}

bool Renderer::writeScreenshot(const std::filesystem::path& file, std::string& error) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        error = "no frame to save: rendering is headless";
        return false;
    }
    return writePng(file, rgba, w, h, error);
}

}  // namespace engine
