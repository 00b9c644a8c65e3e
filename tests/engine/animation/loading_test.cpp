// Controllers and clips that do not fit together fail to load, saying where and why.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/engine/animation/animation_world.h"

namespace animation_test {
namespace {

// Hands ill-fitting JSON to the asset loader and compares the complete error text. A table row,
// one Fault, pairs a document with its message; a parameterised suite passes it to
// expectLoadFault, whose template argument decides whether the file is read as a controller or a
// clip. The helper writes the file into a world of its own, so rows do not affect one another. The
// last test goes the opposite way: its clip loads, and its length and event order are worked out
// from the content.
struct Fault {
    const char* json;
    const char* error;
};

// The rows leave out the file name, because the document is stored as asset.json and that prefix
// is added to the expected text here. A full message reads file, place, fault: asset.json:
// states[1].name: 'A' is given twice.
template <class Asset>
void expectLoadFault(const Fault& fault) {
    AnimationWorld world;
    world.write("asset.json", fault.json);
    std::string error;
    EXPECT_FALSE(world.assets.tryLoad<Asset>("asset.json", error));
    // A missing file's error names the folder it was looked for in: the test's own.
    const std::string folder = " (looked in " + world.dir.string() + ")";
    // Only an error that ends with this folder is cut, so the other messages are compared as they
    // come. The row for missing.json needs it: the folder belongs to the running test and could
    // not stand in a constant table.
    if (error.ends_with(folder)) error.resize(error.size() - folder.size());
    EXPECT_EQ(error, std::string("asset.json: ") + fault.error);
}

class ControllerFaults : public testing::TestWithParam<Fault> {};

TEST_P(ControllerFaults, AreNamedWhenLoading) {
    expectLoadFault<engine::AnimatorController>(GetParam());
}

// Places count from zero, so the second state called A is reported as states[1].name. The rows
// with an unknown state in a transition carry an exitTime, which keeps them clear of the rule
// about conditions or an exit time. A Trigger takes no default at all, hence 'unknown field',
// whereas a Bool's default is checked for its type.
const Fault kControllerFaults[] = {
    {R"({"states": []})", "states: a controller needs at least one state"},
    {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: 'A' is given twice"},
    {R"({"states": [{"name": "Any"}]})",
     "states[0].name: 'Any' is reserved for transitions from any state"},
    {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state 'B'"},
    {R"({"parameters": [{"name": "x", "type": "Bool"}, {"name": "x", "type": "Float"}],
        "states": [{"name": "A"}]})",
     "parameters[1].name: 'x' is given twice"},
    {R"({"parameters": [{"name": "x", "type": "Bool", "default": 1}], "states": [{"name": "A"}]})",
     "parameters[0].default: expected a bool, found a number"},
    {R"({"parameters": [{"name": "x", "type": "Trigger", "default": true}],
        "states": [{"name": "A"}]})",
     "parameters[0].default: unknown field"},
    {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Wlak", "exitTime": 1}]})",
     "transitions[0].to: no state 'Wlak'"},
    {R"({"states": [{"name": "A"}], "transitions": [{"from": "Idle", "to": "A", "exitTime": 1}]})",
     "transitions[0].from: no state 'Idle'"},
    {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
     "transitions[0]: a transition needs conditions or an exit time"},
    {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
        "conditions": [{"parameter": "Jump", "mode": "If"}]}]})",
     "transitions[0].conditions[0].parameter: no parameter 'Jump'"},
    {R"({"parameters": [{"name": "Speed", "type": "Float"}], "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "A",
                         "conditions": [{"parameter": "Speed", "mode": "Equals"}]}]})",
     "transitions[0].conditions[0].mode: Equals does not apply to the Float 'Speed'"},
    {R"({"parameters": [{"name": "Go", "type": "Trigger"}], "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "A",
                         "conditions": [{"parameter": "Go", "mode": "IfNot"}]}]})",
     "transitions[0].conditions[0].mode: IfNot does not apply to the Trigger 'Go'"},
    {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1,
        "duration": -1}]})",
     "transitions[0].duration: must not be negative"},
    {R"({"parameters": [{"name": "On", "type": "Bool"}],
        "states": [{"name": "A", "speedParameter": "On"}]})",
     "states[0].speedParameter: no float parameter 'On'"},
    {R"({"states": [{"name": "A", "clip": "missing.json"}]})",
     "states[0].clip: missing.json: cannot open the file"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ControllerFaults, testing::ValuesIn(kControllerFaults));

class ClipFaults : public testing::TestWithParam<Fault> {};

TEST_P(ClipFaults, AreNamedWhenLoading) {
    expectLoadFault<engine::AnimationClip>(GetParam());
}

// Clips are checked by form alone: no object is created in these worlds, so a well-formed path to
// a missing object shows up only as a warning when the clip plays. x and r are two names for
// component 0, which is why giving both counts as two curves for it.
const Fault kClipFaults[] = {
    {R"({"curves": [{"path": "Shield", "keys": [{"time": 0, "value": 1}]}]})",
     "curves[0].path: 'Shield' names nothing to animate (expected Component.field)"},
    {R"({"curves": [{"path": "Arm//Tint.intensity", "keys": [{"time": 0, "value": 1}]}]})",
     "curves[0].path: 'Arm//Tint.intensity' has an empty object or component name"},
    {R"({"curves": [{"path": "Tint.glow.", "keys": [{"time": 0, "value": 1}]}]})",
     "curves[0].path: 'Tint.glow.' has an empty field name"},
    {R"({"curves": [{"path": "Tint.intensity"}]})", "curves[0]: no keys"},
    {R"({"curves": [{"path": "Tint.color", "keys": [{"time": 0, "value": 1}],
                     "r": [{"time": 0, "value": 1}]}]})",
     "curves[0]: give either keys or curves by component, not both"},
    {R"({"curves": [{"path": "Tint.color", "x": [{"time": 0, "value": 1}],
                     "r": [{"time": 0, "value": 1}]}]})",
     "curves[0]: component 0 has two curves"},
    {R"({"events": [{"time": -1, "function": "FootR"}]})", "events[0].time: must not be negative"},
    {R"({"events": [{"time": 0, "function": ".FootR"}]})",
     "events[0].function: expected Operation or Component.Operation"},
    {R"({"length": -2})", "length: must not be negative"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClipFaults, testing::ValuesIn(kClipFaults));

TEST(ClipLoading, LengthDefaultsToTheLastKeyOrEventAndEventsAreSortedByTime) {
    AnimationWorld world;
    // No length is given: the last key lies at 0.8 and the last event at 1.25, and the later of
    // the two wins.
    world.write("clip.json", R"({
      "curves": [{"path": "Tint.intensity", "keys": [{"time": 0, "value": 0}, {"time": 0.8, "value": 1}]}],
      "events": [{"time": 1.25, "function": "Late"}, {"time": 0.5, "function": "Footsteps.FootR"}]})");
    std::string error;
    auto clip = world.assets.tryLoad<engine::AnimationClip>("clip.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 1.25f);
    ASSERT_EQ(clip->events().size(), 2u);
    // Second in the file but first in time; the name is split at the dot into component and
    // operation.
    EXPECT_EQ(clip->events()[0].receiver, "Footsteps");
    EXPECT_EQ(clip->events()[0].method, "FootR");
    EXPECT_EQ(clip->events()[1].receiver, "");
    EXPECT_EQ(clip->events()[1].method, "Late");
}

}  // namespace
}  // namespace animation_test
