#include "app/play_frames.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/log.h"
#endif

namespace deflect::app {

#ifdef __EMSCRIPTEN__
namespace {

// About once a second at the browser's usual pace.
constexpr int kAnalyticsWriteFrames = 60;

void browserFrame(void* run) {
    auto* runtime = static_cast<Runtime*>(run);
    if (runtime->frame()) {
        if (runtime->frameIndex() % kAnalyticsWriteFrames == 0) runtime->writeAnalytics();
        return;
    }
    emscripten_cancel_main_loop();
    const int code = runtime->end();
    delete runtime;
    engine::log::info("the run ended with exit code " + std::to_string(code));
}

}  // namespace

int playFrames(std::unique_ptr<Runtime> runtime) {
    // The browser paces the frames (0: at its drawing rate); main returns and the page lives on.
    emscripten_set_main_loop_arg(browserFrame, runtime.release(), 0, false);
    return 0;
}
#else
int playFrames(std::unique_ptr<Runtime> runtime) {
    return runtime->loop();
}
#endif

}  // namespace deflect::app
