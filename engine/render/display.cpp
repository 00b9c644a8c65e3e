/*
 * Provides the target that frames are drawn on: nothing at all, a surfaceless EGL context, or an
 * SDL window. openDisplay builds the display for the requested mode and returns it only if it
 * opened fully. Both drawing kinds render into a FrameTarget rather than straight to a surface, so
 * frames are read back the same way. A frame runs from beginFrame, which makes the context current
 * and binds the target, through drawing to present. GL objects belong to their context, so the
 * destructors make it current before releasing them.
 */
#include "engine/render/display.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace engine {

std::span<const std::string_view> enumNames(VideoMode) {
    static constexpr std::array<std::string_view, 3> names = {"Window", "Offscreen", "Headless"};
    return names;
}

// The answer for a display without pixels, which the headless one inherits; the outputs are left
// untouched.
bool Display::readPixels(std::vector<uint8_t>&, int&, int&) const {
    return false;
}

namespace {

// A display server to show a window on, or a video driver chosen by hand.
bool hasDisplayServer() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset.
        if (value && *value) return true;
    }
    return false;
}

// Colour and depth renderbuffers the frames are drawn into.
class FrameTarget {
public:
    // Cheap to call every frame: it does nothing while the size stays the same. Otherwise the
    // buffers are made anew, so their old contents are lost, and the new framebuffer is left
    // bound. Needs a current context.
    void resize(int width, int height) {
        if (fbo_ && width == width_ && height == height_) return;
        release();
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
    }
    // Checking also binds the target, since GL reports the status of the bound framebuffer.
    bool complete() const {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // Needs the context that made the objects to be current. Clearing fbo_ makes a second call do
    // nothing and has the next resize create everything again.
    void release() {
        if (!fbo_) return;
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(2, buffers_);
        fbo_ = 0;
    }
    // Gives tightly packed RGBA with the top row first, or false before the first resize.
    bool read(std::vector<uint8_t>& rgba, int& width, int& height) const {
        if (!fbo_) return false;
        width = width_;
        height = height_;
        rgba.resize(size_t(width_) * size_t(height_) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        // Rows are packed without padding, whatever alignment was set before, to match the size
        // computed above.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL's first row is the bottom one.
        const size_t row = size_t(width_) * 4;
        std::vector<uint8_t> swap(row);
        // Swaps rows from the outside in. With 5 rows, 0 and 4 change places, then 1 and 3, and
        // the middle one stays.
        for (int y = 0; y < height_ / 2; ++y) {
            uint8_t* a = rgba.data() + size_t(y) * row;
            uint8_t* b = rgba.data() + size_t(height_ - 1 - y) * row;
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
        return true;
    }
    // Framebuffer 0 is the window's own. Only colour is copied, as depth has no use once the frame
    // is finished.
    void blitToScreen(int width, int height) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }

private:
    GLuint fbo_ = 0;
    GLuint buffers_[2] = {0, 0};
    int width_ = 0;
    int height_ = 0;
};

class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(int w, int h) : Display(VideoMode::Headless, w, h) {}
};

class OffscreenDisplay final : public Display {
public:
    OffscreenDisplay(int w, int h) : Display(VideoMode::Offscreen, w, h) {}
    // The context is made current to delete its GL objects, then detached, because EGL puts off
    // destroying a context that is still current. After an open() that failed before creating a
    // context, there is nothing to do.
    ~OffscreenDisplay() override {
        if (context_ != EGL_NO_CONTEXT) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
            target_.release();
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
    }

    // Each step depends on the one before, and the first failure ends it with a reason. What was
    // created up to then is left to the destructor.
    bool open(std::string& error) {
#ifdef __EMSCRIPTEN__
        error = "a page draws only on its canvas";
        return false;
#else
        // Client extensions are asked for without a display, because they decide how a display may
        // be obtained. EGL returns null here if it does not support such a query.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            error = "EGL has no surfaceless platform";
            return false;
        }
        // An extension function has to be looked up at run time rather than linked.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            error = "eglGetPlatformDisplayEXT is missing";
            return false;
        }
        display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            error = "EGL surfaceless display does not initialise";
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            error = "EGL has no OpenGL ES";
            return false;
        }
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        // When no config matches, `configs` stays 0 and the context is requested without a config.
        // That is enough here, because no EGL surface is ever created.
        eglChooseConfig(display_, configAttributes, &config, 1, &configs);
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION,
                                            0, EGL_NONE};
        context_ = eglCreateContext(display_, configs > 0 ? config : EGL_NO_CONFIG_KHR,
                                    EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT) {
            error = "no OpenGL ES 3.0 context";
            return false;
        }
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            error = "the surfaceless context cannot be made current";
            return false;
        }
        // With no surface there is no default framebuffer to draw on, so the target has to exist
        // and be complete before the first frame.
        target_.resize(width_, height_);
        if (!target_.complete()) {
            error = "the offscreen framebuffer is incomplete";
            return false;
        }
        return true;
#endif
    }

    void beginFrame() override {
        // Made current again each frame, as another context may have been made current on this
        // thread in between.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        target_.bind();
    }
    void present() override {
        // There is nothing to swap; flushing just sends the queued commands on their way.
        glFlush();
    }
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        return target_.read(rgba, w, h);
    }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    FrameTarget target_;
};

class WindowDisplay final : public Display {
public:
    WindowDisplay(int w, int h) : Display(VideoMode::Window, w, h) {}
    // Undoes open() in reverse: GL objects, context, window, subsystem. Each stage is checked, so
    // a display that opened only partly is taken down correctly too.
    ~WindowDisplay() override {
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            target_.release();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const VideoOptions& options, std::string& error) {
        if (!hasDisplayServer()) {
            error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        // The hints are set before SDL's video starts, because the driver reads them when it
        // starts up or creates the window. This one makes X11 use EGL instead of GLX.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches stay touches
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        initialised_ = true;
        // Without a display server SDL falls back to drivers that show nothing.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            error = "no display: no window can be shown (SDL video driver '" + driver + "')";
            return false;
        }
        // SDL applies these attributes when the window and context are created, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // With high DPI allowed, the drawable can have more pixels than the window size asked for,
        // which is why followWindowSize asks SDL for the real size.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window_) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("no display: no OpenGL ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        // Sizes the target for the first time, so the check below has a framebuffer to look at.
        followWindowSize();
        if (!target_.complete()) {
            error = "no display: the frame buffer is incomplete";
            return false;
        }
        return true;
    }

    void beginFrame() override {
        SDL_GL_MakeCurrent(window_, context_);
        followWindowSize();
        target_.bind();
    }
    // The frame is copied to the window's back buffer and then shown. It also stays in the target,
    // so it can still be read after the swap, when the back buffer's contents are undefined.
    void present() override {
        target_.blitToScreen(width_, height_);
        SDL_GL_SwapWindow(window_);
    }
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const override {
        return target_.read(rgba, w, h);
    }

private:
    // Takes over the drawable's size in pixels. A size of zero is ignored and the last one kept,
    // so the target never shrinks to nothing.
    void followWindowSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
        target_.resize(width_, height_);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    FrameTarget target_;
    bool initialised_ = false;
};

}  // namespace

std::unique_ptr<Display> openDisplay(const VideoOptions& options, std::string& error) {
    // Each side falls back by itself: an offscreen display asked for at 0 by 700 becomes 540 by
    // 700.
    const int w = options.width > 0 ? options.width : 540;
    const int h = options.height > 0 ? options.height : 960;
    switch (options.mode) {
        case VideoMode::Headless:
            return std::make_unique<HeadlessDisplay>(w, h);
        case VideoMode::Offscreen: {
            auto display = std::make_unique<OffscreenDisplay>(w, h);
            std::string reason;
            // On failure the display is destroyed on return, which frees whatever open() had
            // already made.
            if (display->open(reason)) return display;
            error = "offscreen rendering unavailable: " + reason;
            return nullptr;
        }
        case VideoMode::Window: {
            auto display = std::make_unique<WindowDisplay>(w, h);
            // The error is passed on unchanged, since every message from the window's open()
            // already begins with "no display".
            if (display->open(options, error)) return display;
            return nullptr;
        }
    }
    // Reached only by a value outside the three modes, such as one cast from a number.
    error = "unknown video mode";
    return nullptr;
}

}  // namespace engine
