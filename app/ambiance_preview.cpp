/*
 * Starts the game offscreen, then goes once through the themes of its ambiance list and saves a
 * picture of each. For each shot the theme is forced on the one running scene, old particles are
 * cleared, some frames are played and the frame is captured, so the pictures share one level and
 * seed. Halved copies collect in a list that becomes the contact sheet. A picture that fails is
 * noted and the rest go on; the failures are printed last and decide the exit code.
 */
#include "app/ambiance_preview.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "app/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/png.h"
#include "engine/ui/canvas.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/flow/run/core_controller.h"
#include "game/preview/contact_sheet.h"
#include "game/preview/image.h"

namespace deflect::app {
namespace {

// The default: level 10 made of the zigzag alone, a section with every kind of enemy.
constexpr int kPreviewLevel = 10;
constexpr const char* kPreviewSection = "zigzag";
// Frames played in each theme before its picture (--frames N changes it): long enough for the
// ground to merge and the ambient particles to fill the air again.
constexpr int kSettleFrames = 150;

// One picture to take: a theme, either plain or with its fire variant. The name is both the label
// on the sheet and the source of the file name.
struct Shot {
    std::string name;
    engine::AssetRef<game::AmbianceDef> theme;
    bool fire = false;
};

// Puts a theme's fire shot right after its plain one, which the numbering in runAmbiancePreview
// relies on. Empty references in the list are passed over, so they get no picture and no number.
std::vector<Shot> shotsOf(const game::AmbiancesDef& def) {
    std::vector<Shot> shots;
    for (const engine::AssetRef<game::AmbianceDef>& theme : def.GetAmbiancesList()) {
        if (!theme) continue;
        shots.push_back({game::ambianceName(theme), theme, false});
        if (theme->fireAmbiance)
            shots.push_back({game::ambianceName(theme) + " (fire)", theme, true});
    }
    return shots;
}

// Particles of the theme before keep their colour: the air is cleared for the next one.
void clearParticles(game::CoreController& core) {
    if (!core.dynamicCont) return;
    for (engine::ParticleSystem* particles :
         core.dynamicCont->getComponentsInChildren<engine::ParticleSystem>())
        particles->clear();
}

// The themes are the world's: the screens over it are put away.
void hideScreens(engine::Scene& scene) {
    std::vector<engine::Canvas*> canvases;
    scene.findAll(canvases);
    for (engine::Canvas* canvas : canvases) canvas->setEnabled(false);
}

// A space becomes an underscore and round brackets are dropped, so "Dusk (fire)" gives
// "Dusk_fire.png".
std::string fileName(const std::string& name) {
    std::string file;
    for (char c : name) {
        if (c == ' ')
            file += '_';
        else if (c != '(' && c != ')')
            file += c;
    }
    return file + ".png";
}

}  // namespace

int runAmbiancePreview(const Options& options) {
    Options shown = options;
    shown.offscreen = true;
    shown.level = options.level.value_or(kPreviewLevel);
    // The default section goes with the default level only: with --level or --section given, the
    // section stays as the options have it.
    if (!options.level && options.section.empty()) shown.section = kPreviewSection;
    shown.seed = options.seed.value_or(1);
    shown.screenshot.clear();
    Runtime runtime(shown);
    std::string error;
    if (!runtime.start(error)) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        return 1;
    }
    engine::Scene& scene = runtime.scene();
    game::AmbianceController* ambiance = game::AmbianceController::Instance(scene);
    game::CoreController* core = runtime.game().core;
    if (!ambiance || !ambiance->ambiancesDef || !core) {
        std::fprintf(stderr,
                     "deflect: the scene has no AmbianceController with an ambiance list\n");
        return 1;
    }
    const std::filesystem::path folder = options.previewAmbiance;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<game::SheetEntry> entries;
    std::vector<std::string> problems;
    hideScreens(scene);
    const std::vector<Shot> shots = shotsOf(*ambiance->ambiancesDef);
    size_t entry = 0;
    for (const Shot& shot : shots) {
        // A fire shot keeps the number of its theme: if the first theme has one, the count runs 1,
        // 1, 2 and the second theme is still list entry 2.
        if (!shot.fire) ++entry;
        ambiance->ForceAmbiance(shot.theme);
        if (shot.fire) ambiance->SetAmbianceIndex(ambiance->currentAmbianceIdx, true, true);
        clearParticles(*core);
        runtime.runFrames(options.frames.value_or(kSettleFrames));
        engine::Texture picture;
        const std::filesystem::path file = folder / fileName(shot.name);
        // The PNG is written only if the capture worked, so error holds the reason of the step
        // that failed.
        if (!captureFrame(scene, picture, error) ||
            !engine::writePng(file, picture.rgba, picture.width, picture.height, error)) {
            problems.push_back(file.string() + ": " + error);
            continue;
        }
        std::printf("deflect: %s written\n", file.string().c_str());
        entries.push_back({shot.name,
                           shot.fire ? "its fire variant" : "list entry " + std::to_string(entry),
                           game::halved(picture)});
    }
    ambiance->ForceAmbiance({});
    const std::filesystem::path sheet = folder / "contact-sheet.png";
    const engine::Texture sheetImage = game::ContactSheet(entries, {}, 5);
    if (!entries.empty()) {
        if (engine::writePng(sheet, sheetImage.rgba, sheetImage.width, sheetImage.height, error))
            std::printf("deflect: %s written\n", sheet.string().c_str());
        else
            problems.push_back(sheet.string() + ": " + error);
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "deflect: %s\n", problem.c_str());
    // No picture at all counts as a failure too, even when no problem was noted, as with an empty
    // list.
    return problems.empty() && !entries.empty() ? 0 : 1;
}

}  // namespace deflect::app
