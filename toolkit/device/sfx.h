#pragma once
// A sound effect that game objects carry as a field and play with one call:
//
//   "hitSound": {"clip": "audio/hit.json", "group": "SFX"}
//   "coinSound": {"customPrefab": "templates/sfx_coin.json"}
//
// Play makes an SFXInstance under the given parent, at its position: a copy of `customPrefab`
// when set, otherwise a default one (a plain two-dimensional source). `clip` and `group`, when
// set, replace the instance's own. Copies come from the scene's PoolsManager when it has one,
// so that playing effects in steady play allocates nothing once the pools are warm.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/assets.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

namespace toolkit {

class SFXInstance;

struct SFX {
    engine::AssetRef<engine::Template> customPrefab;  // its root carries an SFXInstance
    engine::AssetRef<engine::AudioClip> clip;
    std::string group;  // mixer group by name

    // The instance that plays, named "SFX_" and its clip's name ("SFX_noclip" without one);
    // null, and nothing made, without a template and a clip.
    SFXInstance* Play(engine::Transform& parent) const;

    void visitFields(engine::FieldVisitor& v);

private:
    SFXInstance* Instanciate(engine::Transform& parent) const;
    static SFXInstance* createDefaultInstance(engine::Transform& parent);
};

}  // namespace toolkit
