#pragma once
// Where the build's version data is shipped and how it is read. A missing or unreadable file
// gives the defaults of VersionData (0.1.1, local-unknown), with one warning line.
#include <string_view>

#include "toolkit/device/version_data.h"

namespace engine {
class Assets;
class Scene;
}  // namespace engine

namespace toolkit {

struct VersionUtils {
    // The resource name of the version data, and the content file it is shipped as.
    static constexpr std::string_view VersionDataPath = "Version";
    static constexpr std::string_view VersionDataFile = "config/Version.json";

    // Read from the scene's content once; later calls answer the same record without a read
    // (or a second warning).
    static const VersionData& GetVersionData(engine::Scene& scene);
    // Read from `assets` at each call (tools without a scene).
    static VersionData GetVersionData(engine::Assets& assets);
    // The shipped game never writes its version data (the build does): one error line.
    static void SaveVersionData(const VersionData& version);
};

}  // namespace toolkit
