// The player's UI: a full in-game screen (level and score labels with the score changing every
// frame, a kill gauge and its percent label, 8 section markers, a coin counter) and a main menu
// (title, nine-sliced buttons with labels, two toggles): draw calls, heap allocations and the
// CPU time of a frame's updates and UI preparation (headless; offscreen also draws). Text:
// laying out a new 40-character Latin string and finding a cached one, the first use of the
// game's font and of a fallback font (Japanese). A score counter rolling up and down between 0
// and 99999 (text rebuilt on the frames its value moves).
#include <benchmark/benchmark.h>

#include "bench/allocations.h"

#include <chrono>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace {

using namespace engine;

ScreenRect& place(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.scene().createObject(name, &parent);
    ScreenRect& r = o.addComponent<ScreenRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

Image& image(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
             Color color) {
    Image& i = place(parent, name, anchor, position, size).gameObject().addComponent<Image>();
    i.color = color;
    return i;
}

TextLabel& label(GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, const char* text,
                 float fontSize) {
    TextLabel& l =
        place(parent, "Label", anchor, position, size).gameObject().addComponent<TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.alignment = TextAlign::Center;
    return l;
}

// The in-game screen; its score and gauge move every frame.
struct Hud : Component {
    TextLabel* score = nullptr;
    TextLabel* percent = nullptr;
    Image* gauge = nullptr;
    int points = 0;
    std::string text;
    void update() override {
        points += 7;
        score->text = std::to_string(points);
        const int kills = (points / 7) % 101;
        gauge->fillAmount = float(kills) / 100.0f;
        percent->text = std::to_string(kills) + "%";
    }
};

void buildHud(Scene& scene) {
    GameObject& root = scene.createObject("Hud");
    root.addComponent<Canvas>();
    Hud& hud = root.addComponent<Hud>();
    label(root, {0.5f, 1}, {0, -120}, {600, 100}, "Level 12", 64);
    hud.score = &label(root, {0.5f, 1}, {0, -240}, {600, 120}, "0", 96);
    image(root, "GaugeBack", {0.5f, 1}, {0, -360}, {800, 40}, Color(0.2f, 0.2f, 0.2f, 1));
    Image& gauge =
        image(root, "Gauge", {0.5f, 1}, {0, -360}, {800, 40}, Color(0.3f, 0.9f, 0.3f, 1));
    gauge.imageType = ImageType::Filled;
    hud.gauge = &gauge;
    hud.percent = &label(root, {0.5f, 1}, {460, -360}, {120, 50}, "0%", 36);
    for (int i = 0; i < 8; ++i)
        image(root, "Marker", {0.5f, 1}, {-350 + i * 100.0f, -400}, {16, 16}, Color(1));
    image(root, "CoinIcon", {1, 1}, {-200, -80}, {60, 60}, Color(1, 0.8f, 0.1f, 1));
    label(root, {1, 1}, {-100, -80}, {120, 60}, "1250", 48);
}

void buildMenu(Scene& scene) {
    GameObject& root = scene.createObject("Menu");
    root.addComponent<Canvas>();
    image(root, "Shade", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    label(root, {0.5f, 1}, {0, -300}, {1000, 200}, "DEFLECT", 140);
    const char* buttons[] = {"Play", "Settings", "No ads"};
    for (int i = 0; i < 3; ++i) {
        Image& b = image(root, buttons[i], {0.5f, 0.5f}, {0, -100.0f * i * 1.6f}, {600, 140},
                         Color(0.2f, 0.5f, 0.9f, 1));
        b.imageType = ImageType::Sliced;
        b.border = Vec4(24);
        b.gameObject().addComponent<Button>();
        label(b.gameObject(), {0.5f, 0.5f}, {0, 0}, {560, 120}, buttons[i], 56);
    }
    for (int i = 0; i < 2; ++i) {
        Image& t = image(root, "Switch", {0.5f, 0}, {-150 + 300.0f * i, 200}, {120, 120}, Color(1));
        Toggle& toggle = t.gameObject().addComponent<Toggle>();
        toggle.graphic = &image(t.gameObject(), "Check", {0.5f, 0.5f}, {0, 0}, {80, 80},
                                Color(0.1f, 0.7f, 0.2f, 1));
        toggle.isOn = i == 0;
    }
}

// Sends a counter back and forth between 0 and 99999 whenever it lands.
struct CounterDriver : Component {
    toolkit::UIIncrementableCounter* counter = nullptr;
    void update() override {
        if (counter->currentValue == counter->targetValue)
            counter->SetTargetValue(counter->targetValue == 0 ? 99999 : 0);
    }
};

void buildCounter(Scene& scene) {
    GameObject& root = scene.createObject("Hud");
    root.addComponent<Canvas>();
    TextLabel& score = label(root, {0.5f, 1}, {0, -240}, {600, 120}, "0", 96);
    auto& counter = score.gameObject().addComponent<toolkit::UIIncrementableCounter>();
    counter.text = &score;
    counter.strFormat = "Score {0}";
    counter.incDuration = 2;
    counter.Init(0);
    root.addComponent<CounterDriver>().counter = &counter;
}

void runScreen(benchmark::State& state, Display* display, void (*build)(Scene&),
               int warmFrames = 200) {
    Assets assets(defaultContentDir());
    UiSystem ui(display, assets);
    ui.setScreenSize({1080, 1920});
    Scene scene;
    scene.addSystem(ui);
    build(scene);
    for (int i = 0; i < warmFrames; ++i) scene.frame(1.0f / 60.0f);  // every score length seen once
    double frameMs = 0, prepareMs = 0;
    int maxDrawCalls = 0;
    runCountingAllocations(state, "allocs", [&] {
        const auto start = std::chrono::steady_clock::now();
        scene.frame(1.0f / 60.0f);
        frameMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (display) display->present();
        prepareMs += ui.stats().prepareMilliseconds;
        maxDrawCalls = std::max(maxDrawCalls, ui.stats().drawCalls);
    });
    state.counters["draw_calls"] = maxDrawCalls;
    state.counters["frame_ms"] = frameMs / double(state.iterations());
    state.counters["prepare_ms"] = prepareMs / double(state.iterations());
    state.counters["quads"] = double(ui.stats().quads);
    scene.removeSystem(ui);
}

void BM_UiHudFrameHeadless(benchmark::State& state) {
    runScreen(state, nullptr, buildHud);
}
BENCHMARK(BM_UiHudFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiMainMenuFrameHeadless(benchmark::State& state) {
    runScreen(state, nullptr, buildMenu);
}
BENCHMARK(BM_UiMainMenuFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiRollingCounterFrameHeadless(benchmark::State& state) {
    runScreen(state, nullptr, buildCounter, 600);  // the text engine's 256 layouts filled
}
BENCHMARK(BM_UiRollingCounterFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiHudFrameOffscreen(benchmark::State& state) {
    std::string error;
    auto display = openDisplay({VideoMode::Offscreen, 1080, 1920}, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    runScreen(state, display.get(), buildHud);
}
BENCHMARK(BM_UiHudFrameOffscreen)->Unit(benchmark::kMicrosecond);

constexpr const char* kSentence = "The knight turns every bullet back ";  // 35 characters

void BM_UiLayoutNewLatin40(benchmark::State& state) {
    Assets assets(defaultContentDir());
    UiAtlas atlas;
    TextEngine text(assets, atlas);
    std::string s;
    int n = 10000;
    for (auto _ : state) {
        s = kSentence;
        s += std::to_string(n++ % 90000 + 10000);  // 40 characters, new each time
        benchmark::DoNotOptimize(text.layout(s, "", 48, 0));
    }
}
BENCHMARK(BM_UiLayoutNewLatin40)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutCachedLatin40(benchmark::State& state) {
    Assets assets(defaultContentDir());
    UiAtlas atlas;
    TextEngine text(assets, atlas);
    const std::string s = "The knight turns every bullet back at 42";
    text.layout(s, "", 48, 0);
    runCountingAllocations(state, "allocs",
                           [&] { benchmark::DoNotOptimize(text.layout(s, "", 48, 0)); });
}
BENCHMARK(BM_UiLayoutCachedLatin40)->Unit(benchmark::kMicrosecond);

// A fresh text engine each time: the game's own font opened and a first label laid out.
void BM_UiFontFirstUse(benchmark::State& state) {
    Assets assets(defaultContentDir());
    UiAtlas atlas(256);
    for (auto _ : state) {
        TextEngine text(assets, atlas);
        benchmark::DoNotOptimize(text.layout("Level 1", "", 64, 0));
    }
}
BENCHMARK(BM_UiFontFirstUse)->Unit(benchmark::kMillisecond);

// A fresh text engine each time: fontconfig finds the CJK font, FreeType opens it.
void BM_UiFallbackFontFirstUse(benchmark::State& state) {
    Assets assets(defaultContentDir());
    UiAtlas atlas(256);
    for (auto _ : state) {
        TextEngine text(assets, atlas);
        text.layout("Deflect", "", 48, 0);  // the game's own font, already open
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(text.layout("盾で弾をはね返せ", "", 48, 0));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_UiFallbackFontFirstUse)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
