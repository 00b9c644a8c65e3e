// Switching the language at run time: the shipped screens (main menu with its quit question,
// in game, pause, game over with the revive offer, victory) all shown at the reference size,
// every locale's fonts already loaded, then SetLanguage and one UI preparation, which lays out
// every visible text again (from the text engine's cache, or shaped anew when other texts
// filled it). Reported: the mean time of a switch and the slowest switch of a
// round through every locale (goal: at most 5 ms, within the frame of the change).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/registration/register_game_types.h"
#include "toolkit/ui/localization_manager.h"

namespace {

constexpr engine::Vec2 kReference{1080.0f, 1920.0f};
constexpr const char* kScreens[] = {"templates/ui_main_menu.json", "templates/ui_core_game.json",
                                    "templates/ui_pause_menu.json", "templates/ui_game_over.json",
                                    "templates/ui_victory.json"};

void activateAll(engine::GameObject& object) {
    object.setActive(true);
    for (size_t i = 0; i < object.childCount(); ++i) activateAll(object.child(i));
}

void BM_LanguageSwitch(benchmark::State& state) {
    game::registerGameTypes();
    engine::log::Capture quiet;  // the screens' components miss the game around them
    engine::Assets assets(engine::defaultContentDir());
    engine::Scene scene(&assets);
    engine::UiSystem ui(nullptr, assets);
    scene.addSystem(ui);
    scene.setService<engine::UiSystem>(&ui);
    auto& manager = scene.createObject("Localization").addComponent<toolkit::LocalizationManager>();
    std::string error;
    manager.localesList = engine::AssetRef<toolkit::LocalesList>(
        assets.tryLoad<toolkit::LocalesList>("config/Locales.json", error), "config/Locales.json");
    for (const char* path : kScreens) {
        const auto source = assets.tryLoad<engine::Template>(path, error);
        if (!source) {
            state.SkipWithError(error.c_str());
            return;
        }
        activateAll(engine::instantiate(*source, scene));
    }
    scene.frame(1.0f / 60.0f);
    const std::vector<std::string> codes = manager.LanguageCodes();
    // Every script's font opened once.
    for (const std::string& code : codes) {
        manager.SetLanguageCode(code);
        ui.prepare(scene, kReference);
    }
    size_t next = 0;
    double slowest = 0;
    double total = 0;
    const bool uncached = state.range(0) != 0;
    std::string junk;
    for (auto _ : state) {
        // Other texts fill the text engine's layouts, so that each of the language's is shaped
        // again (its fonts stay open).
        if (uncached)
            for (size_t i = 0; i < engine::TextEngine::kCachedLayouts; ++i) {
                junk = "filler " + std::to_string(i);
                ui.resources().text.layout(junk, "", 40, 0);
            }
        const auto start = std::chrono::steady_clock::now();
        manager.SetLanguageCode(codes[next]);
        ui.prepare(scene, kReference);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        slowest = std::max(slowest, ms);
        total += ms;
        next = (next + 1) % codes.size();
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = total / double(state.iterations());
    state.counters["locales"] = double(codes.size());
    state.counters["graphics"] = double(ui.stats().graphics);
    state.counters["layouts_made"] = double(ui.resources().text.layoutsMade());
}
// 0: the texts laid out before, cached; 1: every text shaped again.
BENCHMARK(BM_LanguageSwitch)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
