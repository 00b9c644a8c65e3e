/*
 * Calls the page's JavaScript to vibrate and to copy the in-memory files to the browser's storage.
 * Copies share one state object on Module: a request made while one runs only sets a flag, and a
 * failure waits there until the next request returns it as EIO.
 */
#include "engine/platform/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>

namespace engine {
namespace {

EM_JS(int, pageCanVibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });

EM_JS(int, pageVibrate, (double milliseconds), {
    return typeof navigator.vibrate == "function" && navigator.vibrate(milliseconds) ? 1 : 0;
});

// One copy at a time; a write during a copy asks for one more after it.
EM_JS(int, pagePersistFiles, (), {
    const storage = Module.deflectStorage ||
                    (Module.deflectStorage = {running : false, again : false, failed : false});
    const failed = storage.failed;
    storage.failed = false;
    const start = function() {
        storage.running = true;
        // With false the copy goes from memory to storage; true would load the stored files over
        // those in memory.
        FS.syncfs(
            false, function(error) {
                storage.running = false;
                if (error) {
                    storage.failed = true;
                    console.error("deflect: the browser's storage did not take the saved files: " +
                                  error);
                }
                if (storage.again) {
                    storage.again = false;
                    start();
                }
            });
    };
    if (storage.running)
        storage.again = true;
    else
        start();
    return failed ? 1 : 0;
});

}  // namespace

bool browserCanVibrate() {
    return pageCanVibrate() != 0;
}

// The length is clamped, so -5 becomes 0 and 60000 becomes 10000. It crosses as a double because a
// 64-bit integer does not reach JavaScript as a plain number.
bool browserVibrate(std::int64_t milliseconds) {
    return pageVibrate(double(std::clamp<std::int64_t>(milliseconds, 0, 10000))) != 0;
}

int persistBrowserFiles() {
    return pagePersistFiles() ? EIO : 0;
}

}  // namespace engine
#endif
