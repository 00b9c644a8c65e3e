#pragma once
// The Renderer: a scene system (render phase) and a scene service. Each frame it draws every
// active renderer (MeshRenderer, TrailRenderer, ParticleSystem) as the main camera sees it,
// behind them the sky material of its settings (for cameras clearing to the sky).
//
// Without a display, or with a headless one, it still prepares and counts each frame's batches
// (stats() stay meaningful) but draws nothing.
//
//   engine::Renderer renderer(display.get());
//   scene.addSystem(renderer);
//   scene.setService<engine::Renderer>(&renderer);
//   each frame: display->... scene.frame(dt); display->present();
// Destroy the Renderer before its Display (its GPU objects live in the display's context).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_settings.h"

namespace engine {

class Display;
class GlDevice;

struct RenderStats {
    int drawCalls = 0;  // batches issued (the sky included)
    int batches = 0;    // of which from renderers
    size_t vertices = 0;
    size_t renderables = 0;          // renderers looked at
    double prepareMilliseconds = 0;  // CPU time collecting, sorting and batching
    double drawMilliseconds = 0;     // CPU time issuing GL calls (0 without a GPU)
};

class Renderer final : public SceneSystem {
public:
    explicit Renderer(Display* display = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(Scene& scene) override;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    const RenderStats& stats() const { return stats_; }
    const DrawList& drawList() const { return list_; }
    // A display with a GPU whose shaders built.
    bool hasGpu() const { return device_ != nullptr; }
    // Size the camera's pixel size follows when there is no display (default 540 x 960).
    void setTargetSize(int width, int height);

    // The last frame, RGBA, top row first. False without a GPU.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the last frame as PNG, atomically (a failed write leaves no partial file). False
    // (and why) without a GPU or when the file cannot be written.
    bool writeScreenshot(const std::filesystem::path& file, std::string& error) const;

private:
    Display* display_;
    std::unique_ptr<GlDevice> device_;
    RenderSettings settings_;
    RenderStats stats_;
    DrawList list_;
    int width_ = 540;
    int height_ = 960;
};

}  // namespace engine
