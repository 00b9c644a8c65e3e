// The save file: loaded as the game loads it; what loads is saved, loaded and saved again to
// the same bytes.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "fuzz_folder.h"
#include "game/flow/shell/saved_data.h"
#include "toolkit/core/persitant_data_utils.h"

// Input that does not load ends without a failure; only a record that LoadData accepts has to
// survive the round trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using toolkit::PersitantDataUtils;
    const auto& dir = fuzz::scratchFolder();
    // LoadData and SaveData are given bare file names, so the data folder has to point at the
    // scratch folder before either is called.
    engine::setDataFolder(dir);
    engine::log::Capture quiet;
    fuzz::writeBytes(dir / "save.json", {reinterpret_cast<const char*>(data), size});
    std::optional<game::SavedData> loaded;
    if (PersitantDataUtils::LoadData("save.json", loaded)) {
        std::string error;
        if (!PersitantDataUtils::SaveData("first.json", *loaded, error))
            fuzz::roundTripFailed(error);
        std::optional<game::SavedData> again;
        if (!PersitantDataUtils::LoadData("first.json", again))
            fuzz::roundTripFailed("a saved record into one that does not load");
        if (!PersitantDataUtils::SaveData("second.json", *again, error))
            fuzz::roundTripFailed(error);
        // The two saved files are compared with each other and not with the input, which may spell
        // the same record differently from the way SaveData writes it.
        if (fuzz::readBytes(dir / "first.json") != fuzz::readBytes(dir / "second.json"))
            fuzz::roundTripFailed("the saved record");
    }
    // Runs whether or not the input loaded, so that no file of this input is left for the next
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    return 0;
}
