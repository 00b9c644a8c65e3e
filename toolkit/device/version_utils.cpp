/*
 * Loads the version record from the content files and falls back to the built-in defaults with a
 * warning. The overload for a scene calls the one for assets and keeps the result in the scene's
 * local storage.
 */
#include "toolkit/device/version_utils.h"

#include <optional>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace toolkit {
namespace {

// The scene's version data, read on first use.
struct SceneVersionData {
    std::optional<VersionData> data;
};

}  // namespace

VersionData VersionUtils::GetVersionData(engine::Assets& assets) {
    std::string error;
    const auto loaded = assets.tryLoad<VersionData>(VersionDataFile, error);
    if (loaded) return *loaded;
    const VersionData defaults;
    engine::log::warning("Version data: " + error + "; the version is " +
                         defaults.GetFullDebugVersion());
    return defaults;
}

const VersionData& VersionUtils::GetVersionData(engine::Scene& scene) {
    SceneVersionData& local = scene.local<SceneVersionData>();
    // Defaults are kept like loaded data, so a failed read is not tried again for this scene.
    if (!local.data) local.data = GetVersionData(scene.assets());
    return *local.data;
}

void VersionUtils::SaveVersionData(const VersionData&) {
    engine::log::error(
        "SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace toolkit
