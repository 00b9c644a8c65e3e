/*
 * Sorts content files into kinds by path and top-level fields, and loads each kind with its
 * matching asset type. ContentKindOf comes first and its answer goes to LoadContentAsset or
 * CountText. The SDK records share one table for both steps, so a file recognised as such a record
 * also has its loader.
 */
#include "game/validation/content_kinds.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/assets.h"
#include "engine/core/json_file.h"
#include "engine/platform/ads/local_ads_config.h"
#include "engine/render/material.h"
#include "game/ambiance/ambiance_def.h"
#include "game/config/core_def.h"
#include "game/enemies/ai_def.h"
#include "game/flow/shell/game_setup.h"
#include "sdk/ads/quill_brio_def.h"
#include "sdk/cohorts/ab_cohorts_def.h"
#include "sdk/cohorts/ab_features_def.h"
#include "toolkit/device/version_utils.h"
#include "toolkit/ui/locale_def.h"

namespace game {
namespace {

// The object test comes first, so a file whose top level is an array or a plain value simply has
// no fields.
bool has(const engine::Json& json, const char* key) {
    return json.is_object() && json.contains(key);
}

// Reduces a typed load to success or failure, which gives every asset type the same signature and
// lets the instances serve as Loader entries in the table.
template <class T>
bool loads(engine::Assets& assets, const std::string& path, std::string& error) {
    return assets.tryLoad<T>(path, error) != nullptr;
}

using Loader = bool (*)(engine::Assets&, const std::string&, std::string&);

// The SDK's and the ad network's configuration records, by the file each one lives in.
constexpr std::pair<std::string_view, Loader> kSdkConfigurations[] = {
    {"config/QuillBrio.json", loads<sdk::QuillBrioDef>},
    {engine::kLocalAdsConfigPath, loads<engine::LocalAdsConfig>},
    {"config/ABCohorts.json", loads<sdk::ABCohortsDef>},
    {"config/ABFeatures.json", loads<sdk::ABFeaturesDef>},
};

// The whole path has to match; null means the file is not one of the SDK records.
Loader sdkConfigurationLoader(std::string_view path) {
    for (const auto& [file, loader] : kSdkConfigurations)
        if (file == path) return loader;
    return nullptr;
}

}  // namespace

ContentKind ContentKindOf(std::string_view path, const engine::Json& json) {
    // The order of the tests decides the kind. Files known by their full path come first, since
    // the broader folder tests further down could claim them.
    if (path == GameOptions{}.layersPath) return ContentKind::Layers;
    if (path == toolkit::VersionUtils::VersionDataFile) return ContentKind::VersionData;
    // Tested before the folders, so a file with "objects" is a scene wherever it lies, apart from
    // the two paths above.
    if (has(json, "objects")) return ContentKind::Scene;
    const auto in = [path](std::string_view folder) { return path.starts_with(folder); };
    // The subfolders are tested before config/ itself, which is also a prefix of their paths. An
    // ambiance in config/ambiances/ is therefore settled before the list test below looks at its
    // fields.
    if (in("config/enemies/")) return ContentKind::EnemyDefinition;
    if (in("config/ambiances/")) return ContentKind::Ambiance;
    if (in("config/") && has(json, "ambiances")) return ContentKind::AmbianceList;
    if (in("config/") && has(json, "locales")) return ContentKind::LocaleList;
    if (in("locales/")) return ContentKind::Locale;
    if (sdkConfigurationLoader(path)) return ContentKind::SdkConfiguration;
    // Takes what is left of config/, so a more specific kind from that folder has to be tested
    // above this line.
    if (in("config/")) return ContentKind::Configuration;
    if (in("templates/") || in("sections/")) return ContentKind::Template;
    if (in("materials/")) return ContentKind::Material;
    // The folder holds two kinds: a file with "states" is a controller and any other is a clip.
    // Audio files are split the same way by "groups".
    if (in("animation/"))
        return has(json, "states") ? ContentKind::AnimatorController : ContentKind::AnimationClip;
    if (in("audio/")) return has(json, "groups") ? ContentKind::AudioMixer : ContentKind::Sound;
    return ContentKind::Unknown;
}

std::string CountText(ContentKind kind, int count) {
    // Indexed by the enum's value, so the names must stay in the order of ContentKind; a new kind
    // needs its pair at the same position.
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"layer table", "layer tables"},
        {"version data file", "version data files"},
        {"configuration", "configurations"},
        {"SDK configuration", "SDK configurations"},
        {"enemy definition", "enemy definitions"},
        {"ambiance list", "ambiance lists"},
        {"ambiance", "ambiances"},
        {"locale list", "locale lists"},
        {"locale", "locales"},
        {"scene", "scenes"},
        {"template", "templates"},
        {"material", "materials"},
        {"animator controller", "animator controllers"},
        {"animation clip", "animation clips"},
        {"audio mixer", "audio mixers"},
        {"sound", "sounds"},
        {"file of no known kind", "files of no known kind"},
    };
    const auto& [one, many] = kNames[static_cast<size_t>(kind)];
    // Only a count of exactly 1 takes the singular: 0 gives "0 scenes".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool LoadContentAsset(ContentKind kind, engine::Assets& assets, const std::string& path,
                      std::string& error) {
    switch (kind) {
        case ContentKind::VersionData:
            return loads<toolkit::VersionData>(assets, path, error);
        case ContentKind::Configuration:
            return loads<CoreDef>(assets, path, error);
        case ContentKind::SdkConfiguration:
            // The lookup result is called without a test, so the kind must come from ContentKindOf
            // for this same path; it gives this kind only when the table has the path.
            return sdkConfigurationLoader(path)(assets, path, error);
        case ContentKind::EnemyDefinition:
            return loads<AIDef>(assets, path, error);
        case ContentKind::AmbianceList:
            return loads<AmbiancesDef>(assets, path, error);
        case ContentKind::Ambiance:
            return loads<AmbianceDef>(assets, path, error);
        case ContentKind::LocaleList:
            return loads<toolkit::LocalesList>(assets, path, error);
        case ContentKind::Locale:
            return loads<toolkit::LocaleDef>(assets, path, error);
        case ContentKind::Template:
            return loads<engine::Template>(assets, path, error);
        case ContentKind::Material:
            return loads<engine::Material>(assets, path, error);
        case ContentKind::AnimatorController:
            return loads<engine::AnimatorController>(assets, path, error);
        case ContentKind::AnimationClip:
            return loads<engine::AnimationClip>(assets, path, error);
        case ContentKind::AudioMixer:
            return loads<engine::AudioMixerDef>(assets, path, error);
        case ContentKind::Sound:
            // Sounds go through AudioClip's own loader instead of the typed load used for the
            // other kinds.
            return engine::AudioClip::tryLoad(assets, path, error) != nullptr;
        // These kinds leave the switch and end in the error below, so asking to load one counts as
        // a failure and not as a skipped file.
        case ContentKind::Layers:
        case ContentKind::Scene:
        case ContentKind::Unknown:
            break;
    }
    error = path + ": not an asset";
    return false;
}

}  // namespace game
