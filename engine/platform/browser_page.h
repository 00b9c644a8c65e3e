#pragma once
// What the page gives the engine in a browser build (WebAssembly): the browser's vibration
// and the files kept in its storage. Only the browser build declares and links these.
#ifdef __EMSCRIPTEN__
#include <cstdint>

namespace engine {

// Whether the browser has navigator.vibrate (phones' browsers mostly do, desktop ones not).
bool browserCanVibrate();
// Vibrates for `milliseconds` (0 stops a vibration); false when the browser cannot or refused.
bool browserVibrate(std::int64_t milliseconds);
// Copies the data folder's files to the browser's storage (IndexedDB), which keeps them across
// loads of the page. The copy runs in the background: the result is the error number of the
// previous copy that failed since the last call (0 when none did), so that a failed copy is
// reported by the next write like a failed write.
int persistBrowserFiles();

}  // namespace engine
#endif
