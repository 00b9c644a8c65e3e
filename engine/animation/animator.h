#pragma once
// The animator: plays the states of a controller (animator_controller.h) on its object and the
// objects below it, moved by parameters that code sets by name.
//
// Fields: "controller" (the controller asset), "updateMode" (Normal: game time; UnscaledTime:
// real time, for menus that play while the game is paused), "speed".
//
// Each frame, in the scene's animation step (after update and the routines that follow it,
// before lateUpdate; see scene.h): the current state advances (with a cross-fade, both states
// and the fade advance); without a cross-fade, the transitions from any state and then the
// current state's own are tried in order, and the first whose conditions hold (and whose exit
// time was passed this frame) starts, consuming the triggers it tested; then every animated
// value is written: each playing state's clip value weighted by the fade, and for a state that
// does not animate a value, the value found when the animator bound; last, the clip events
// passed this frame run. A cross-fade is not interrupted; triggers set meanwhile wait for it.
//
// Normalised time grows by one with each pass through the state (also after a state that does
// not loop has ended, holding its last pose). An exit time is passed when the normalised time
// crosses it; below 1 it comes round again with every pass. Enabling the animator starts over:
// the default state from its beginning, every parameter at its default (what it found to animate
// stays bound, so a pooled copy wakes without allocating). Animators play in a scene with an
// AnimationSystem (animation_system.h); without one an animator says so once and stands still.
//
// Setting or reading a parameter the controller does not have (or of another type) logs one
// warning naming the object and the parameter, once per name, and changes nothing. Paths of the
// clips are bound on the first frame the animator plays; those that find nothing are reported
// then, once. Objects and components that go later are skipped; rebind() looks again.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_binding.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
std::span<const std::string_view> enumNames(AnimatorUpdateMode);

struct AnimatorStateInfo {
    std::string_view name;  // empty when nothing plays
    int nameHash = 0;
    float normalizedTime = 0;  // passes through the state; the fraction is the position in it
    float length = 0;          // seconds of one pass at speed 1
    bool loop = false;
};

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    ~Animator() override;

    bool hasController() const { return controller.get() != nullptr; }
    // The controller's parameters in order (name, type, name hash, default); empty without one.
    std::span<const AnimatorParameter> parameters() const;
    static int StringToHash(std::string_view name) { return animatorHash(name); }

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // A set trigger reads as true until a transition consumes it.
    bool GetTrigger(std::string_view name) const;
    // The same by name hash (StringToHash, parameters()).
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;

    // The state playing (the one fading out during a cross-fade).
    AnimatorStateInfo currentState() const;
    // The state being faded to; empty outside a cross-fade.
    AnimatorStateInfo nextState() const;
    bool isInTransition() const { return next_.state >= 0; }
    // 0 to 1 through the cross-fade; 0 outside one.
    float transitionProgress() const;

    // Jumps to a state at a normalised time, ending any cross-fade; false for an unknown state.
    bool play(std::string_view state, float normalizedTime = 0);
    // Fades from the current state to `state` over `duration` seconds.
    bool crossFade(std::string_view state, float duration);
    // Finds the clips' targets again (after objects below were added, renamed or replaced).
    void rebind();

    // One step of `deltaTime` seconds; the animation system calls it with the frame's time.
    void advance(float deltaTime);

    void visitFields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;      // seconds into the state, at its speed
        double previous = 0;  // at the step before
        bool fresh = true;    // entered since the last step: events at its start are due
    };
    enum class Access { Read, Write };

    // The state machine (animator.cpp) and parameters (animator_parameters.cpp).
    bool ensureController();
    void resetToDefaults();
    int parameterIndex(std::string_view name, AnimatorParameterType type, Access access) const;
    int parameterIndex(int id, AnimatorParameterType type, Access access) const;
    void warnOnce(std::string_view name, std::string_view problem) const;
    AnimatorStateInfo info(const Playing& p) const;
    void enter(Playing& p, int state, float normalizedTime);
    void step(Playing& p, double seconds);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimePassed(const AnimatorTransition& t) const;
    bool tryTransitions();
    void start(const AnimatorTransition& t);

    // Binding, writing and events (animator_pose.cpp).
    void bind();
    void writePose();
    // False once the animator is gone or plays another controller: the rest is not due.
    bool fireEvents(const Playing& p, const AnimatorController* playedFor, Handle self);
    bool stillPlaying(const AnimatorController* playedFor, Handle self) const;
    void accumulate(const Playing& p, float weight);

    // What the state below was built for; held, so that no other controller takes its place
    // in memory unnoticed.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playing current_;
    Playing next_;
    double fadeTime_ = 0;
    double fadeDuration_ = 0;
    mutable std::vector<std::string> warned_;

    const AnimatorController* bound_ = nullptr;
    std::vector<AnimationTarget> targets_;
    std::vector<AnimationChannel> channels_;  // grouped by target
    std::vector<int> targetChannels_;         // first channel of each target, and the end
    std::vector<int> curveChannels_;          // channel of each curve of each state, or -1
    std::vector<int> stateCurves_;            // first entry of each state in curveChannels_
    std::vector<std::pair<const AnimationClip*, size_t>> warnedEvents_;

    AnimationSystem* system_ = nullptr;
    int systemSlot_ = -1;
    bool warnedNoSystem_ = false;
};

}  // namespace engine
