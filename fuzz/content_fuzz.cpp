// One kind of content file (FUZZ_KIND, in the folder FUZZ_FOLDER), loaded as the game loads it
// from a copy of the shipped content, so that its references to other files resolve. Templates,
// sections, the configuration, enemy definitions and ambiances are written back, loaded again and
// written to the same JSON.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/core/json_writer.h"
#include "engine/core/log.h"
#include "fuzz_folder.h"
#include "game/ambiance/ambiance_def.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_def.h"
#include "game/registration/register_game_types.h"
#include "game/validation/content_kinds.h"

namespace {

// The kind and the folder its files are in, from the build (fuzz/CMakeLists.txt).
constexpr game::ContentKind kKind = game::ContentKind::FUZZ_KIND;
constexpr const char* kFolder = FUZZ_FOLDER;

const std::filesystem::path& contentCopy() {
    static const std::filesystem::path root = [] {
        const auto copy = fuzz::scratchFolder() / "content";
        std::filesystem::copy(DEFLECT_SOURCE_CONTENT, copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }();
    return root;
}

// The JSON the loaded asset writes, or nothing for kinds that are not written back.
std::optional<engine::Json> written(engine::Assets& assets, const std::string& path) {
    std::string error;
    if constexpr (kKind == game::ContentKind::Template) {
        auto templ = assets.tryLoad<engine::Template>(path, error);
        if (templ) return engine::writeObject(templ->root());
    } else if constexpr (kKind == game::ContentKind::Configuration) {
        auto def = assets.tryLoad<game::CoreDef>(path, error);
        if (def)
            return engine::writeRecord(
                [&](engine::FieldVisitor& v) { const_cast<game::CoreDef&>(*def).visitFields(v); });
    } else if constexpr (kKind == game::ContentKind::Ambiance) {
        auto def = assets.tryLoad<game::AmbianceDef>(path, error);
        if (def)
            return engine::writeRecord([&](engine::FieldVisitor& v) {
                const_cast<game::AmbianceDef&>(*def).visitFields(v);
            });
    } else if constexpr (kKind == game::ContentKind::EnemyDefinition) {
        auto def = assets.tryLoad<game::AIDef>(path, error);
        if (def)
            return engine::writeRecord(
                [&](engine::FieldVisitor& v) { const_cast<game::AIDef&>(*def).visitFields(v); });
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::registerGameTypes();
    contentCopy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::Capture quiet;
    const std::string path = std::string(kFolder) + "/fuzz.json";
    fuzz::writeBytes(contentCopy() / path, {reinterpret_cast<const char*>(data), size});
    engine::Assets assets(contentCopy());
    std::string error;
    if (!game::LoadContentAsset(kKind, assets, path, error)) return 0;
    if constexpr (kKind == game::ContentKind::Sound) {
        // A sound is synthesised when first played: make it as playing it would.
        if (auto clip = engine::AudioClip::tryLoad(assets, path, error)) clip->make();
    }
    const std::optional<engine::Json> first = written(assets, path);
    if (!first) return 0;
    const std::string again = std::string(kFolder) + "/fuzz_again.json";
    fuzz::writeBytes(contentCopy() / again, first->dump());
    engine::Assets fresh(contentCopy());
    const std::optional<engine::Json> second = written(fresh, again);
    if (!second) fuzz::roundTripFailed(path + " into a file that does not load");
    if (*second != *first) fuzz::roundTripFailed(path);
    return 0;
}
