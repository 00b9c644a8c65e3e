#pragma once
// An animation clip: keyframed curves on fields of an animated hierarchy, and events at times.
// A JSON asset, shared read-only by every animator that plays it:
//
//   {"length": 1,
//    "curves": [{"path": "transform.localPosition.y",
//                "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
//               {"path": "Shield/MeshRenderer.color",
//                "r": [{"time": 0, "value": 1}], "a": [{"time": 0, "value": 1},
//                                                      {"time": 0.5, "value": 0}]},
//               {"path": "Body.active", "keys": [{"time": 0, "value": 1},
//                                                {"time": 0.5, "value": 0}]}],
//    "events": [{"time": 0.25, "function": "FootR"}, {"time": 0.75, "function":
//    "Footsteps.FootL"}]}
//
// A path names an object below the animated one by its child names ("Shield/Blade"; none for the
// animated object itself), then what is animated there:
//   transform.localPosition | localScale | localEulerAngles     the transform
//   <ComponentType>.<field>[.<record field>...]                 a declared field (float, double,
//                                                               int, bool, Vec2/3/4 or colour)
//   <Renderer type>.color | material.<colour property>          the renderer's own material
//   <Object>.active                                             that child's active flag
// A vector or colour is animated by component with a ".x/.y/.z/.w" or ".r/.g/.b/.a" suffix and
// "keys", or whole with one curve per component ("x" ... "w" or "r" ... "a", any subset). Bools,
// ints and active flags step: they hold the last key passed (in a cross-fade, a bool is true from
// a blended 0.5 up, an int rounds). An event calls the named operation
// (Component::invoke) on the components of the animated object, or only on those of the named
// type ("Footsteps.FootR"). "length" defaults to the last key or event time.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/curve.h"

namespace engine {

// Where a curve writes, split once when the clip loads.
struct AnimationPath {
    std::string text;                  // as written, for messages
    std::vector<std::string> objects;  // child names from the animated object down
    std::string target;                // "transform", a component type, or a child's name
    std::vector<std::string> field;    // the dotted names after the target
};

struct ClipCurve {
    AnimationPath path;
    int component = -1;  // the vector component a whole-vector curve drives; -1: as the path says
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // as written
    std::string receiver;  // a component type, or empty for every component
    std::string method;
};

class AnimationClip {
public:
    float length() const { return length_; }
    std::span<const ClipCurve> curves() const { return curves_; }
    // Sorted by time.
    std::span<const AnimationEvent> events() const { return events_; }

    void visitFields(FieldVisitor& v);

private:
    struct CurveRecord {
        std::string path;
        AnimationCurve keys;
        AnimationCurve components[8];  // x y z w r g b a
        void visitFields(FieldVisitor& v);
    };
    struct EventRecord {
        float time = 0;
        std::string function;
        void visitFields(FieldVisitor& v);
    };
    bool prepare(std::string& error);

    float lengthField_ = 0;
    std::vector<CurveRecord> curveRecords_;
    std::vector<EventRecord> eventRecords_;
    float length_ = 0;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

// Splits a curve path; false and the fault when it is malformed.
bool parseAnimationPath(std::string_view text, AnimationPath& out, std::string& error);

}  // namespace engine
