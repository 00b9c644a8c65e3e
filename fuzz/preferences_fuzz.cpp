// The preference store: loaded as the game loads it; what loads is written, loaded and written
// again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "fuzz_folder.h"

namespace {

// Makes the store write itself (a change and its undoing), then returns the file.
std::string rewritten(engine::Preferences& prefs) {
    prefs.setInt("fuzz written", 1);
    prefs.deleteKey("fuzz written");
    return fuzz::readBytes(prefs.file());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratchFolder() / "prefs.json";
    engine::log::Capture quiet;
    fuzz::writeBytes(file, {reinterpret_cast<const char*>(data), size});
    engine::Preferences prefs(file);
    const size_t count = prefs.size();
    const std::string first = rewritten(prefs);
    engine::Preferences again(file);
    if (again.size() != count) fuzz::roundTripFailed("the number of preferences");
    if (rewritten(again) != first) fuzz::roundTripFailed("the preference file");
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder()))
        std::filesystem::remove_all(entry.path());
    return 0;
}
