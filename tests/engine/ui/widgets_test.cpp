#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_folder.h"
#include "ui_scene.h"

namespace engine {
namespace {

using testing_ui::addCanvas;
using testing_ui::addImage;

// Takes calls wired in data, with or without a value.
struct CallRecorder final : Component, TakesArguments {
    std::vector<std::string> calls;
    bool invoke(std::string_view method) override {
        calls.push_back(std::string(method));
        return true;
    }
    bool invokeWith(std::string_view method, const CallArgument& argument) override {
        if (const bool* b = std::get_if<bool>(&argument)) {
            calls.push_back(std::string(method) + (*b ? " true" : " false"));
            return true;
        }
        if (const auto* s = std::get_if<std::string_view>(&argument)) {
            calls.push_back(std::string(method) + " '" + std::string(*s) + "'");
            return true;
        }
        return false;
    }
};

// A screen at the reference resolution (units are pixels), with the input and the UI system
// as the app runs them.
class Widgets : public ::testing::Test {
protected:
    Widgets() : assets(defaultContentDir()), input(1080, 1920), ui(nullptr, assets) {
        registerUiTypes();
        componentTypes().add<CallRecorder>("CallRecorder");
        scene.addSystem(input);
        scene.setService<Input>(&input);
        scene.addSystem(ui);
        scene.setService<UiSystem>(&ui);
        ui.setScreenSize({1080, 1920});
        canvas = &addCanvas(scene);
    }
    ~Widgets() override {
        scene.removeSystem(ui);
        scene.removeSystem(input);
    }
    void frame() { scene.frame(1 / 60.0f); }
    void tap(Vec2 at, Vec2 releaseAt) {
        input.pointerDown(0, at);
        frame();
        input.pointerMove(0, releaseAt);
        frame();
        input.pointerUp(0, releaseAt);
        frame();
        frame();
    }
    void tap(Vec2 at) { tap(at, at); }
    Button& addButton(const char* name, Vec2 centre, int& clicks) {
        Image& image = addImage(canvas->gameObject(), name, centre, {300, 100}, Color(1));
        Button& b = image.gameObject().addComponent<Button>();
        b.onClick.addListener(b, [&clicks] { ++clicks; });
        return b;
    }

    Assets assets;
    Input input;
    UiSystem ui;
    Scene scene;
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, AButtonClicksOnAReleaseOverItWithoutADrag) {
    int clicks = 0;
    Button& button = addButton("Play", {540, 960}, clicks);
    frame();
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    tap({540, 960}, {546, 963});  // moved within the drag threshold
    EXPECT_EQ(clicks, 2);
    tap({540, 960}, {600, 960});  // dragged
    EXPECT_EQ(clicks, 2);
    tap({540, 960}, {900, 960});  // released elsewhere
    EXPECT_EQ(clicks, 2);
    tap({100, 100});  // missed
    EXPECT_EQ(clicks, 2);

    button.interactable = false;
    tap({540, 960});
    button.interactable = true;
    canvas->gameObject().addComponent<GroupAlpha>().interactable = false;
    tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

// A list of ten 100-unit buttons in a view 500 units tall: a tap on a button clicks it, a drag
// begun on a button scrolls the list (and clicks nothing), the list stops at its last entry,
// and the entries outside the view neither show nor take touches.
TEST_F(Widgets, AScrollViewDragsItsListWithinReachAndHidesWhatIsOutside) {
    ScreenRect& view = testing_ui::addRect(canvas->gameObject(), "View", {540, 1000}, {600, 500});
    ScreenRect& entries = view.gameObject()
                              .scene()
                              .createObject("Entries", &view.gameObject())
                              .addComponent<ScreenRect>();
    entries.anchorMin = {0, 1};
    entries.anchorMax = {1, 1};
    entries.pivot = {0.5f, 1};
    entries.sizeDelta = {0, 0};
    ScrollView& scroll = view.gameObject().addComponent<ScrollView>();
    scroll.content = Ref<ScreenRect>(&entries);
    std::vector<int> clicks(10, 0);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 10; ++i) {
        Image& row = addImage(entries.gameObject(), "Row", {0, 0}, {600, 100}, Color(1));
        ScreenRect& rect = *row.gameObject().getComponent<ScreenRect>();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, -100.0f * float(i)};
        Button& b = row.gameObject().addComponent<Button>();
        b.onClick.addListener(b, [&clicks, i] { ++clicks[size_t(i)]; });
        rows.push_back(&row.gameObject());
    }
    frame();
    frame();
    auto shown = [&](int i) { return rows[size_t(i)]->getComponent<GroupAlpha>()->alpha > 0; };
    // The view spans y 750 to 1250: rows 0 to 4 fill it.
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(4));
    EXPECT_FALSE(shown(5));
    tap({540, 1200});
    EXPECT_EQ(clicks[0], 1);

    // A drag 200 up from row 2 lifts the list by 200 (the first 10 units go to the threshold's
    // start, which the drag's first event carries).
    input.pointerDown(0, {540, 1000});
    frame();
    for (float y = 1050; y <= 1200; y += 50) {
        input.pointerMove(0, {540, y});
        frame();
    }
    input.pointerUp(0, {540, 1200});
    frame();
    frame();
    EXPECT_FLOAT_EQ(scroll.offset(), 200);
    EXPECT_EQ(std::accumulate(clicks.begin(), clicks.end(), 0), 1);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(shown(6));
    // Row 6 now sits where row 4 was, and row 0's old place takes no touch for row 0.
    tap({540, 800});
    EXPECT_EQ(clicks[6], 1);

    scroll.scrollBy(10000);
    EXPECT_FLOAT_EQ(scroll.offset(), 500);  // the last row's bottom at the view's bottom
    frame();
    frame();
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(4));
    scroll.scrollBy(-10000);
    EXPECT_FLOAT_EQ(scroll.offset(), 0);
    frame();
    EXPECT_TRUE(shown(0));
}

TEST_F(Widgets, AButtonShowsItsPressedAndDisabledLooks) {
    log::Capture quiet;  // the disabled sprite is not a file here
    int clicks = 0;
    Button& button = addButton("Play", {540, 960}, clicks);
    Image& image = *button.gameObject().getComponent<Image>();
    button.looks.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.looks.disabledSprite = "ui/disabled.png";
    frame();
    EXPECT_EQ(button.state(), WidgetState::Normal);
    EXPECT_EQ(image.tint, button.looks.normalColor);
    input.pointerDown(0, {540, 960});
    frame();
    frame();
    EXPECT_EQ(button.state(), WidgetState::Pressed);
    EXPECT_EQ(image.tint, Color(0.5f, 0.5f, 0.5f, 1));
    input.pointerUp(0, {540, 960});
    frame();
    frame();
    EXPECT_EQ(button.state(), WidgetState::Normal);
    button.interactable = false;
    frame();
    EXPECT_EQ(button.state(), WidgetState::Disabled);
    EXPECT_EQ(image.tint, button.looks.disabledColor);
    EXPECT_EQ(image.sprite, "ui/disabled.png");
    button.interactable = true;
    frame();
    EXPECT_EQ(image.sprite, "");
}

TEST_F(Widgets, TheFrontWidgetTakesTheTouch) {
    int back = 0, front = 0;
    addButton("Back", {540, 960}, back);
    Button& popup = addButton("Front", {540, 960}, front);
    frame();
    tap({540, 960});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // A disabled front button leaves the touch to nothing: its graphic still covers the back.
    popup.interactable = false;
    tap({540, 960});
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(ui.pointers().ownsFinger(0)) << "the press ended with the finger";
}

// A toggle and a button loaded from a template, wired in data: the toggle passes its bool, the
// button and a toggle wired to an argument-less method call it plainly.
TEST_F(Widgets, DataWiredCallsPassTheEventsArgument) {
    const auto dir = testing_support::freshTestFolder("ui_widgets");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/settings.json") << R"({"name": "Settings", "components": [
        {"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "Recorder", "id": "recorder", "components": [{"type": "CallRecorder"}]},
        {"name": "Sound", "components": [
            {"type": "ScreenRect", "anchoredPosition": [0, 200], "sizeDelta": [200, 100]},
            {"type": "Image"},
            {"type": "Toggle", "isOn": true, "graphic": "@check",
             "onValueChanged": [{"target": "@recorder", "method": "SetSound"},
                                {"target": "@recorder", "method": "Changed"}]}],
          "children": [{"name": "Check", "id": "check", "components": [{"type": "ScreenRect"}, {"type": "Image"}]}]},
        {"name": "Close", "components": [
            {"type": "ScreenRect", "anchoredPosition": [0, -200], "sizeDelta": [200, 100]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "@recorder", "method": "Close"}]}]}]})";
    Assets files(dir);
    auto settings = files.load<Template>("templates/settings.json");
    ASSERT_TRUE(settings);
    GameObject& screen = instantiate(*settings, scene, &canvas->transform());
    auto& recorder = *screen.transform().child(0).gameObject().getComponent<CallRecorder>();
    Toggle& sound = *screen.transform().child(1).gameObject().getComponent<Toggle>();
    Image& check = *screen.transform().child(1).child(0).gameObject().getComponent<Image>();
    frame();
    EXPECT_TRUE(check.enabled());
    tap({540, 1160});
    EXPECT_FALSE(sound.isOn);
    EXPECT_FALSE(check.enabled());
    tap({540, 1160});
    tap({540, 760});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"SetSound false", "Changed false",
                                                        "SetSound true", "Changed true", "Close"}));
    sound.setIsOn(true);  // no change: no call
    sound.setIsOn(false, false);
    EXPECT_EQ(recorder.calls.size(), 5u);
    std::filesystem::remove_all(dir);
}

struct TextHost final : TextInputHost {
    int started = 0, stopped = 0;
    void startTextInput() override { ++started; }
    void stopTextInput() override { ++stopped; }
};

TEST_F(Widgets, ATextInputTakesTypedTextWhileFocused) {
    TextHost host;
    ui.setTextInputHost(&host);
    Image& box = addImage(canvas->gameObject(), "Name", {540, 960}, {600, 100}, Color(1));
    TextInput& field = box.gameObject().addComponent<TextInput>();
    TextLabel& label = testing_ui::addRect(box.gameObject(), "Text", {300, 50}, {580, 80})
                           .gameObject()
                           .addComponent<TextLabel>();
    label.wrap = false;
    Image& caret = addImage(label.gameObject(), "Caret", {0, 40}, {4, 60}, Color(0, 0, 0, 1));
    field.textLabel = &label;
    field.caret = &caret;
    field.maxLength = 8;
    std::vector<std::string> changes;
    field.onValueChanged.addListener(field, [&](std::string_view t) { changes.emplace_back(t); });
    frame();
    EXPECT_FALSE(ui.typeText("lost")) << "no field has focus";

    tap({540, 960});
    ASSERT_EQ(ui.focused(), &field);
    EXPECT_EQ(host.started, 1);
    EXPECT_TRUE(ui.typeText("Jé"));
    ui.typeText("rôme");
    EXPECT_EQ(field.text, "Jérôme");
    ui.pressKey(TextKey::Backspace);  // a two-byte character goes whole
    ui.pressKey(TextKey::Left);
    ui.pressKey(TextKey::Left);
    ui.typeText("ô");
    EXPECT_EQ(field.text, "Jérôôm");
    ui.typeText("abcdef");  // up to eight characters
    EXPECT_EQ(field.text, "Jérôabôm");
    frame();
    frame();  // the caret follows the label as last laid out
    EXPECT_EQ(label.text, "Jérôabôm");
    EXPECT_TRUE(caret.enabled());
    // The caret stands after "Jérôab": right of where it stands at the start of the text.
    const float atFive = caret.screenRect()->anchoredPosition.x;
    ui.pressKey(TextKey::Home);
    frame();
    EXPECT_GT(atFive, 100.0f);
    EXPECT_LT(caret.screenRect()->anchoredPosition.x, atFive);
    EXPECT_EQ(changes.size(), 5u);

    tap({100, 100});  // a press elsewhere ends the editing
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(host.stopped, 1);
    EXPECT_FALSE(caret.enabled());
    ui.setTextInputHost(nullptr);
}

}  // namespace
}  // namespace engine
