// Input scripts: each line read as the replay reads it; an event that reads is written and read
// back to the same line.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "engine/input/input_recorder.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        engine::ScriptedEvent event;
        if (!engine::parseInputEvent(line, event)) continue;
        const std::string written = engine::formatInputEvent(event.frame, event.event);
        engine::ScriptedEvent again;
        if (!engine::parseInputEvent(written, again)) fuzz::roundTripFailed("'" + written + "'");
        if (engine::formatInputEvent(again.frame, again.event) != written)
            fuzz::roundTripFailed("'" + written + "'");
    }
    // The whole file through the loader, as --input-script reads it.
    const auto file = fuzz::scratchFolder() / "script.txt";
    fuzz::writeBytes(file, {reinterpret_cast<const char*>(data), size});
    engine::InputScript script;
    std::string error;
    script.load(file, error);
    return 0;
}
