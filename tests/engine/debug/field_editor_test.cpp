// Edits made through the debug panel's widgets land in the component's fields. The widgets are
// driven as a user would: SDL mouse and keyboard events into a headless ImGui context.
#include "engine/debug/field_editor.h"

#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"
#include "imgui_harness.h"

namespace engine {
namespace {

using testing_ui::ImGuiHarness;

enum class Gait { Walk, Run, Fly };
// The argument only picks this overload by its type. A name's position is its enumerator's value,
// so entry 2 is Fly and the order must follow the enum. The array is static because the returned
// span only points at it.
std::span<const std::string_view> enumNames(Gait) {
    static constexpr std::array<std::string_view, 3> names = {"Walk", "Run", "Fly"};
    return names;
}

// A record that is not a component: its fields are reached through its own visitFields and show up
// as "tuning.gain" and "tuning.steps".
struct Tuning {
    float gain = 1;
    int steps = 3;
    void visitFields(FieldVisitor& v) {
        visit(v, "gain", gain);
        visit(v, "steps", steps);
    }
};

// Has a field for each kind of edit tried below. The starting values differ from what the tests
// enter, so an edit that never lands cannot pass by luck.
struct Sample final : Component {
    bool alive = false;
    int count = 5;
    std::int64_t coins = 5;
    float speed = 2;
    double weight = 1.5;
    std::string label = "box";
    Vec3 offset{0.0f};
    Color tint{1, 1, 1, 1};
    Quat turn{1, 0, 0, 0};
    Gait gait = Gait::Walk;
    Tuning tuning;
    std::vector<float> weights{1, 2, 3};
    Ref<GameObject> target;
    float secret = 7;

    void visitFields(FieldVisitor& v) override {
        visit(v, "alive", alive);
        visit(v, "count", count);
        visit(v, "coins", coins);
        visit(v, "speed", speed);
        visit(v, "weight", weight);
        visit(v, "label", label);
        visit(v, "offset", offset);
        visit(v, "tint", tint);
        visit(v, "turn", turn);
        visit(v, "gait", gait);
        visit(v, "tuning", tuning);
        visit(v, "weights", weights);
        visit(v, "target", target);
        // The flag keeps this field out of the editor, while the rest are declared without one.
        visit(v, "secret", secret, kFieldNoEdit);
    }
};

// Where a field's widget was laid out: the cursor before it, its width and its rectangle.
struct Spot {
    // The start and width span the widget's boxes; the rectangle of the last item drawn serves to
    // find the vertical middle.
    ImVec2 start;
    float width = 0;
    ImVec2 min, max;
    // The middle of part `k` of `n` equal parts (the boxes of a Vec3), vertically centred.
    ImVec2 part(int k, int n) const {
        // Parts count from 0. With start.x = 100 and width = 300, part(1, 3) lies at x = 100 + 1.5
        // * 300 / 3 = 250.
        return ImVec2(start.x + (float(k) + 0.5f) * width / float(n), (min.y + max.y) * 0.5f);
    }
};

// Passes every field on to the debug panel and notes where its widget went, by dotted path.
class Probe final : public FieldVisitor {
public:
    // Keeps a reference, so the editor has to outlive the probe.
    explicit Probe(FieldEditor& inner) : inner_(inner) {}
    std::map<std::string, Spot> spots;

    // Hands on the editor's own answer, so that a field such as "secret" is left out here just as
    // when the editor is visited directly.
    unsigned skippedFlags() const override { return inner_.skippedFlags(); }
    void field(std::string_view n, bool& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, int& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, std::int64_t& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, float& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, double& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, std::string& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, Vec2& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, Vec3& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, Vec4& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void field(std::string_view n, Quat& v) override {
        note(n, [&] { inner_.field(n, v); });
    }
    void enumField(std::string_view n, int& v, std::span<const std::string_view> names) override {
        note(n, [&] { inner_.enumField(n, v, names); });
    }
    void ref(std::string_view n, RefBase& r, const RefKind& k) override {
        note(n, [&] { inner_.ref(n, r, k); });
    }
    void asset(std::string_view n, AssetRefBase& a) override {
        note(n, [&] { inner_.asset(n, a); });
    }
    bool beginRecord(std::string_view n) override {
        bool open = false;
        // The record's own row is noted first, then its path plus a dot becomes the prefix for its
        // fields: "tuning" gives "tuning.", and so "tuning.gain". A closed record gets no
        // endRecord() call, so its prefix has to come off at once or it would stick to the fields
        // that follow.
        prefix_.push_back(note(n, [&] { open = inner_.beginRecord(n); }) + ".");
        if (!open) prefix_.pop_back();
        return open;
    }
    void endRecord() override {
        prefix_.pop_back();
        inner_.endRecord();
    }
    bool beginList(std::string_view n, size_t& count) override {
        bool open = false;
        const std::string path = note(n, [&] { open = inner_.beginList(n, count); });
        // Elements arrive without names. The list's path and a counter from 0 let note() call them
        // weights[0], weights[1] and so on.
        if (open) lists_.push_back({path, 0});
        return open;
    }
    void endList() override {
        lists_.pop_back();
        inner_.endList();
    }
    void memberNames(std::vector<std::string>& names) override { inner_.memberNames(names); }
    // Passed on without a note, so this choice gets no spot.
    void chooseKind(std::string_view n, size_t& index,
                    std::span<const engine::ValueKind> kinds) override {
        inner_.chooseKind(n, index, kinds);
    }

private:
    // Reads the cursor and the item width before drawing, because drawing moves the cursor, and
    // the rectangle after it, because ImGui reports only the last item. An empty name inside an
    // open list takes that list's next index; any other name is joined to the prefix of the
    // innermost open record. The path is returned so that records and lists can build on it.
    template <class Draw>
    std::string note(std::string_view name, Draw&& draw) {
        std::string path = prefix_.empty() ? "" : prefix_.back();
        if (name.empty() && !lists_.empty())
            path = lists_.back().first + "[" + std::to_string(lists_.back().second++) + "]";
        else
            path += std::string(name);
        Spot s;
        s.start = ImGui::GetCursorScreenPos();
        s.width = ImGui::CalcItemWidth();
        draw();
        s.min = ImGui::GetItemRectMin();
        s.max = ImGui::GetItemRectMax();
        spots[path] = s;
        return path;
    }

    FieldEditor& inner_;
    std::vector<std::string> prefix_;
    std::vector<std::pair<std::string, int>> lists_;
};

// Draws the sample through the probe and the editor into a headless window. The helpers send input
// and draw frames in between, since ImGui reacts to input only while a frame is laid out.
class FieldEditorTest : public ::testing::Test {
protected:
    // Drawing once fills the spots, so a test can aim at a widget straight away.
    void SetUp() override {
        sample.target = &scene.createObject("Goal");
        draw();
    }

    void draw() {
        ui.frame([&] {
            // Spots hold for the latest frame only. Clearing them drops entries of lists and
            // records that have closed since.
            probe.spots.clear();
            sample.visitFields(probe);
        });
    }
    // A missing path fails the test but still returns an empty Spot, so the end iterator is never
    // dereferenced.
    Spot spot(const std::string& path) {
        auto it = probe.spots.find(path);
        EXPECT_NE(it, probe.spots.end()) << path << " was not drawn";
        return it == probe.spots.end() ? Spot{} : it->second;
    }
    // Hovering, pressing and releasing get a frame each, so ImGui sees the pointer on the widget
    // before the button goes down.
    void click(ImVec2 at) {
        ui.move(at);
        draw();
        ui.button(at, true);
        draw();
        ui.button(at, false);
        draw();
    }
    // A double-click turns a number box into a text box with its text selected.
    void typeInto(ImVec2 at, const std::string& text) {
        // The two presses are three frames apart, 0.05 s, well within ImGui's default double-click
        // time of 0.3 s.
        click(at);
        click(at);
        ui.text(text);
        draw();
        // Return ends the text edit, so the next call starts with no box open.
        ui.key(SDL_SCANCODE_RETURN, true);
        draw();
        ui.key(SDL_SCANCODE_RETURN, false);
        draw();
    }
    // Long enough that the next press is not a double-click.
    void pause() {
        // 30 frames of 1/60 s make 0.5 s, past the default 0.3 s.
        for (int i = 0; i < 30; ++i) draw();
    }
    void drag(ImVec2 from, float dx) {
        ui.move(from);
        draw();
        ui.button(from, true);
        draw();
        // Number boxes follow the pointer from frame to frame, so the way is split in four: with
        // dx = 60 it moves 15 pixels a frame.
        for (int step = 1; step <= 4; ++step) {
            ui.move(ImVec2(from.x + dx * float(step) / 4, from.y));
            draw();
        }
        ui.button(ImVec2(from.x + dx, from.y), false);
        draw();
    }
    // The middle of entry `index` of the list that is open now.
    ImVec2 openListEntry(int index) {
        // The probe never sees the entries of a popup, so their place is worked out from ImGui's
        // internals: the topmost popup, with one font height plus spacing per entry. Entry 2 lies
        // two such lines below the first.
        ImGuiContext& g = *ImGui::GetCurrentContext();
        EXPECT_FALSE(g.OpenPopupStack.empty());
        // The check above does not stop the test, and back() on an empty stack would be undefined.
        if (g.OpenPopupStack.empty()) return ImVec2();
        const ImGuiWindow& popup = *g.OpenPopupStack.back().Window;
        const float line = g.FontSize + g.Style.ItemSpacing.y;
        return ImVec2(popup.Pos.x + popup.Size.x * 0.5f,
                      popup.DC.CursorStartPos.y + float(index) * line + g.FontSize * 0.5f);
    }

    ImGuiHarness ui;
    Scene scene;
    Sample sample;
    // Must stay above the probe, which is built with a reference to it.
    FieldEditor fields;
    Probe probe{fields};
};

TEST_F(FieldEditorTest, EveryDeclaredFieldIsShownButTheHiddenOne) {
    for (const char* path :
         {"alive", "count", "coins", "speed", "weight", "label", "offset", "tint", "turn", "gait",
          "tuning", "tuning.gain", "tuning.steps", "weights", "target"})
        EXPECT_TRUE(probe.spots.count(path)) << path;
    EXPECT_FALSE(probe.spots.count("secret"));
    EXPECT_FALSE(probe.spots.count("weights[0]")) << "lists start closed";
}

TEST_F(FieldEditorTest, TypedNumbersLandInTheirFields) {
    struct Case {
        const char* path;
        int part, parts;
        const char* typed;
    };
    // `part` of `parts` picks the box to type into: 1 of 3 is y for the offset and the rotation,
    // and 0 of 5 falls inside the red box of the tint. The coins value is 2^53 + 1, which a double
    // cannot hold, so a detour through double would end in 992 instead of 993.
    const Case cases[] = {
        {"count", 0, 1, "42"},      {"speed", 0, 1, "7.5"},
        {"weight", 0, 1, "0.25"},   {"offset", 1, 3, "-3"},
        {"tuning.gain", 0, 1, "4"}, {"turn", 1, 3, "90"},
        {"tint", 0, 5, "0.5"},      {"coins", 0, 1, "9007199254740993"},
    };
    for (const Case& c : cases) typeInto(spot(c.path).part(c.part, c.parts), c.typed);

    EXPECT_EQ(sample.count, 42);
    EXPECT_EQ(sample.coins, 9007199254740993) << "a 64-bit count is typed exactly";
    EXPECT_FLOAT_EQ(sample.speed, 7.5f);
    EXPECT_DOUBLE_EQ(sample.weight, 0.25);
    EXPECT_EQ(sample.offset, Vec3(0, -3, 0));
    EXPECT_FLOAT_EQ(sample.tuning.gain, 4.0f);
    EXPECT_TRUE(approxEqual(sample.turn, fromEulerDegrees(Vec3(0, 90, 0))))
        << "a rotation is edited as Euler degrees";
    EXPECT_EQ(sample.tint, Color(0.5f, 1, 1, 1));
    EXPECT_EQ(sample.tuning.steps, 3) << "fields nobody touched keep their values";
}

TEST_F(FieldEditorTest, ADoubleClickWithinOneFrameStillOpensANumberForTyping) {
    const ImVec2 at = spot("count").part(0, 1);
    ui.move(at);
    draw();
    // ImGui looks at the button once per frame, so these four changes would cancel out if they
    // were all applied before one frame. The four draws below leave a frame for each.
    for (bool down : {true, false, true, false}) ui.button(at, down);
    for (int i = 0; i < 4; ++i) draw();
    ui.text("8");
    draw();
    // No Return was sent: the field follows the text as it is typed.
    EXPECT_EQ(sample.count, 8);
}

TEST_F(FieldEditorTest, ClickingACheckBoxFlipsTheBool) {
    // A check box is only a small square at the left, so the aim is a twentieth of the item width,
    // not its middle.
    click(spot("alive").part(0, 10));
    EXPECT_TRUE(sample.alive);
    pause();
    click(spot("alive").part(0, 10));
    EXPECT_FALSE(sample.alive);
}

TEST_F(FieldEditorTest, DraggingANumberRightRaisesIt) {
    drag(spot("speed").part(0, 1), 60);
    EXPECT_GT(sample.speed, 2.0f);
    const float raised = sample.speed;
    // Without the wait the second press could count as a double-click and open the box for typing
    // instead of dragging it.
    pause();
    drag(spot("speed").part(0, 1), -120);
    EXPECT_LT(sample.speed, raised);
}

TEST_F(FieldEditorTest, TextTypedOverTheSelectionReplacesTheString) {
    click(spot("label").part(0, 2));
    // Ctrl+A selects the whole text; otherwise "crate" would be inserted into "box" rather than
    // replace it.
    ui.key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
    ui.key(SDL_SCANCODE_A, true, KMOD_LCTRL);
    draw();
    ui.key(SDL_SCANCODE_A, false, KMOD_LCTRL);
    ui.key(SDL_SCANCODE_LCTRL, false);
    draw();
    ui.text("crate");
    draw();
    EXPECT_EQ(sample.label, "crate");
}

TEST_F(FieldEditorTest, AnEnumIsChosenByName) {
    click(spot("gait").part(0, 2));
    draw();  // a new list window is placed once it knows its size
    click(openListEntry(2));
    EXPECT_EQ(sample.gait, Gait::Fly);
}

TEST_F(FieldEditorTest, AnOpenedListShowsItsElementsForEditing) {
    click(spot("weights").part(0, 4));
    // The frames drawn by the click already show the list open, which is why weights[1] has a spot
    // to look up here.
    typeInto(spot("weights[1]").part(0, 1), "9");
    EXPECT_EQ(sample.weights, (std::vector<float>{1, 9, 3}));
}

TEST_F(FieldEditorTest, ReferencesStayAsTheyWereWhenClicked) {
    GameObject* goal = sample.target.get();
    click(spot("target").part(0, 2));
    typeInto(spot("target").part(0, 2), "nothing");
    EXPECT_EQ(sample.target.get(), goal);
}

}  // namespace
}  // namespace engine
