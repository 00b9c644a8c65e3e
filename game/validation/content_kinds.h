#pragma once
// The kinds of files in the game's content folder and how each one is loaded, so that every
// file can be loaded the way the game loads it.
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

namespace engine {
class Assets;
}

namespace game {

enum class ContentKind {
    Layers,            // config/layers.json
    VersionData,       // config/Version.json, written by the build
    Configuration,     // CoreDef: the other files of config/
    SdkConfiguration,  // the SDK's and the ad network's records of config/, each known by name
    EnemyDefinition,
    AmbianceList,  // config/ambiances.json: AmbiancesDef
    Ambiance,      // config/ambiances/: AmbianceDef
    LocaleList,    // config/Locales.json: LocalesList
    Locale,        // locales/: LocaleDef
    Scene,         // {"objects": [...]}
    Template,
    Material,
    AnimatorController,
    AnimationClip,
    AudioMixer,
    Sound,
    Unknown,  // a JSON file in no folder the game reads
};

// Decided by the folder under the content folder (a path with forward slashes, as assets are
// named) and, where one folder holds two kinds, by the file's top-level fields.
ContentKind ContentKindOf(std::string_view path, const engine::Json& json);

// Singular and plural names for a count: "1 scene", "12 templates".
std::string CountText(ContentKind kind, int count);

// Loads the file through `assets` as its kind (not the layer table nor a scene, which need
// more than the assets); false and the loader's error, which names the file, the object path
// and the field, when it fails.
bool LoadContentAsset(ContentKind kind, engine::Assets& assets, const std::string& path,
                      std::string& error);

}  // namespace game
