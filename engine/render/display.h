#pragma once
// Where frames go: a window (SDL2 with a GLES 3.0 context), an offscreen image (EGL on Mesa's
// surfaceless platform, needing no display server), or nothing at all (headless).
// With a GPU, every frame is drawn into an offscreen framebuffer of the display's size; a window
// shows it on present(). The framebuffer keeps the last frame for screenshots.
//
//   std::string error;
//   auto display = engine::openDisplay({engine::VideoMode::Window, 540, 960}, error);
//   if (!display) { log error; try VideoMode::Offscreen, then VideoMode::Headless }
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class VideoMode { Window, Offscreen, Headless };
std::span<const std::string_view> enumNames(VideoMode);

struct VideoOptions {
    VideoMode mode = VideoMode::Window;
    int width = 540;  // portrait by default
    int height = 960;
    std::string title = "Deflect";
    bool resizable = true;
    bool vsync = true;
};

class Display {
public:
    virtual ~Display() = default;
    VideoMode mode() const { return mode_; }
    bool hasGpu() const { return mode_ != VideoMode::Headless; }
    // Size of the frames in pixels (a window's drawable size, followed on resize).
    int width() const { return width_; }
    int height() const { return height_; }

    // Makes the display's context current and binds its frame target, resized to the window.
    virtual void beginFrame() {}
    // Shows the frame drawn since beginFrame (window) or completes it (offscreen).
    virtual void present() {}
    // The last frame, RGBA, top row first. False without a GPU.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

protected:
    Display(VideoMode mode, int width, int height) : mode_(mode), width_(width), height_(height) {}
    VideoMode mode_;
    int width_;
    int height_;
};

// Null, with one line saying why, when the mode cannot be had: "no display: ..." for a window
// that SDL cannot open, "offscreen rendering unavailable: ..." without EGL surfaceless.
// Headless always succeeds.
std::unique_ptr<Display> openDisplay(const VideoOptions& options, std::string& error);

}  // namespace engine
