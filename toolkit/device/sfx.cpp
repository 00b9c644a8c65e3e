/*
 * Plays an effect by getting an instance, giving it the clip and mixer group, and starting its
 * source. The instance comes from the custom prefab or, without one, from createDefaultInstance,
 * which uses a template built from JSON when the scene has a PoolsManager and a newly made object
 * otherwise. After that the SFXInstance component looks after its own end.
 */
#include "toolkit/device/sfx.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "toolkit/core/pools_manager.h"
#include "toolkit/device/sfx_instance.h"

namespace toolkit {
namespace {

// The default instance as a pooled template, one per scene (its pools know templates by their
// root), made on first use and kept until the scene's objects are gone.
struct DefaultInstance {
    std::unique_ptr<engine::Template> made;
    bool tried = false;
};

const engine::Template* defaultInstanceTemplate(engine::Scene& scene) {
    DefaultInstance& instance = scene.local<DefaultInstance>();
    // A failed attempt counts as tried: later calls get null at once, without parsing again or
    // repeating the error.
    if (instance.tried) return instance.made.get();
    instance.tried = true;
    constexpr std::string_view kJson = R"({"name": "SFX", "components": [
        {"type": "PooledObject"},
        {"type": "AudioSource", "playOnAwake": true},
        {"type": "SFXInstance", "autoDestroyOnEnd": true}]})";
    std::string error;
    auto json = engine::parseJson(kJson, error);
    auto made = std::make_unique<engine::Template>();
    if (!json || !engine::loadTemplateInto(*made, scene.assets(), "", *json, error)) {
        engine::log::error("SFX: the default sound instance cannot be made: " + error);
        return nullptr;
    }
    // Stored only after a full load, so a half-filled template is never handed out.
    instance.made = std::move(made);
    return instance.made.get();
}

// "SFX_" and the clip's name, without allocating when the object already has its capacity.
void nameAfterClip(engine::GameObject& object, const engine::AudioClip* clip) {
    constexpr std::string_view kPrefix = "SFX_";
    const std::string_view clipName = clip ? std::string_view(clip->name()) : "noclip";
    std::array<char, 64> buffer;
    // With the four characters of the prefix, a clip name of up to 60 fits the buffer; a longer
    // one takes the allocating way.
    if (kPrefix.size() + clipName.size() > buffer.size()) {
        object.setName(std::string(kPrefix) + std::string(clipName));
        return;
    }
    auto end = std::copy(kPrefix.begin(), kPrefix.end(), buffer.begin());
    end = std::copy(clipName.begin(), clipName.end(), end);
    const std::string_view name(buffer.data(), size_t(end - buffer.begin()));
    if (object.name() != name) object.setName(name);
}

}  // namespace

void SFX::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "customPrefab", customPrefab);
    engine::visit(v, "clip", clip);
    engine::visit(v, "group", group);
}

SFXInstance* SFX::createDefaultInstance(engine::Transform& parent) {
    engine::Scene& scene = parent.gameObject().scene();
    if (PoolsManager::Instance(scene)) {
        // When the template could not be made, control falls through to the plain object below.
        if (const engine::Template* t = defaultInstanceTemplate(scene))
            return PoolsManager::InstantiatePrefab<SFXInstance>(*t, &parent);
    }
    // Without pools: a new object, destroyed when its sound ends.
    engine::GameObject& object = scene.createObject("SFX", &parent.gameObject());
    // Inactive while it is being put together; Play activates it once it is complete.
    object.setActive(false);
    // The source is added before SFXInstance, which looks for it on its own object in onCreate.
    object.addComponent<engine::AudioSource>().playOnAwake = true;
    object.addComponent<SFXInstance>().autoDestroyOnEnd = true;
    return object.getComponent<SFXInstance>();
}

SFXInstance* SFX::Instanciate(engine::Transform& parent) const {
    if (customPrefab) return PoolsManager::InstantiatePrefab<SFXInstance>(customPrefab, &parent);
    return createDefaultInstance(parent);
}

SFXInstance* SFX::Play(engine::Transform& parent) const {
    // A prefab alone is enough, as it can bring its own clip.
    if (!customPrefab && !clip) return nullptr;
    SFXInstance* instance = Instanciate(parent);
    if (!instance) return nullptr;
    engine::GameObject& object = instance->gameObject();
    object.setActive(true);
    engine::AudioSource* source = instance->audioSource.get();
    if (!source) {
        engine::log::error("SFX: the sound instance " + object.name() + " has no audio source",
                           &object);
        return instance;
    }
    if (clip) source->setClip(clip.shared());
    // The comparison spares a string assignment when a reused copy already has the group.
    if (!group.empty() && source->outputGroup != group) source->outputGroup = group;
    nameAfterClip(object, source->clip.get());
    // Started only now, so that the sound plays with the clip and group set above.
    source->play();
    return instance;
}

}  // namespace toolkit
