#pragma once
// The deflect command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/safe_area.h"
#include "game/autoplay/bot_skill.h"

namespace deflect::app {

struct Options {
    bool headless = false;         // no window, no GPU, no audio device; fixed frame time
    bool offscreen = false;        // renders without a window; fixed frame time
    std::optional<int> frames;     // run this many frames, then exit 0
    std::string dataDir;           // saves, preferences and logs
    bool dataDirFallback = false;  // neither HOME nor XDG_DATA_HOME: the default is ./.deflect
    std::string cacheDir;          // synthesised sounds, kept between runs
    std::string contentDir;        // empty: beside the executable (or DEFLECT_CONTENT_DIR)
    std::string screenshot;        // PNG of the last frame
    std::string audioOut;          // WAV of everything mixed (needs a fixed frame time)
    std::string recordInput;
    std::string inputScript;
    std::optional<int> level;      // warm up this level index at start instead of the saved one
    std::optional<unsigned> seed;  // seed of the level generator
    bool printLevel = false;
    // Play until the run is won or lost (or the frames run out), starting it at once.
    bool untilResult = false;
    bool resetProgress = false;  // delete the save and the preferences, then exit
    bool timings = false;        // print the cold start and its phases after the first frame
    std::optional<engine::SafeAreaInsets> safeArea;  // --safe-area L,T,R,B: simulated, pixels
    // --size WxH: the window's or the offscreen frame's size in pixels (default 540x960).
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    // --language CODE: start in the locale of this code (config/Locales.json), not the saved
    // or the system's one; it is not saved.
    std::string language;
    std::string ads;  // --ads key=value,...: over the local ad network's config/ads.json
    bool help = false;

    // Previews, rendered offscreen, then exit: one section into `screenshot`, every section into
    // a folder, or the UI gallery.
    std::string previewSection;
    std::string previewAll;
    std::string previewUi;  // the UI gallery into this PNG
    // --preview-ambiance DIR: one frame of a level per theme, and a contact sheet.
    std::string previewAmbiance;
    // --preview-screens DIR: every screen, in one language (--language) or in all of them.
    std::string previewScreens;
    bool previews() const {
        return !previewSection.empty() || !previewAll.empty() || !previewUi.empty() ||
               !previewAmbiance.empty() || !previewScreens.empty();
    }
    // Content validation: load and check every content file, print the problems, then exit
    // (1 when there is any). No display, no data folder.
    bool validate = false;
    // The funnel of the data folder's analytics, printed (as JSON with --json), then exit.
    bool analyticsReport = false;
    bool json = false;
    // --- Autoplay ---
    bool autoplay = false;  // the bot plays instead of a finger
    // --levels A-B: headless batch of the level indices A to B (with --autoplay).
    std::optional<int> levelsFirst;
    std::optional<int> levelsLast;
    int seeds = 1;           // --seeds K: each level with seeds 1 to K
    std::string report;      // --report FILE: the batch's runs as JSON lines
    bool bySection = false;  // --by-section: the batch's table per section too
    // --every-section: a batch of one run a section of the content (seeds 1 to K each), the
    // section alone as the level, in the first level band that can draw it (with --autoplay).
    bool everySection = false;
    // --jobs N: how many runs of a batch are played at once, in worker processes; 1 plays them
    // one after another in this process, 0 (the default) one at a time per core it may use.
    int jobs = 0;
    // --section NAME: the level warmed up at start is sections/NAME.json alone, without the
    // opening or the closing section.
    std::string section;
    bool batch() const { return autoplay && (levelsFirst || everySection); }
    // --revive take|decline: whether the bot takes the game over's revive offer (declines by
    // default).
    bool reviveTaken = false;
    // --bot-skill expert|casual: how well the bot plays (the expert by default).
    game::BotSkill botSkill = game::BotSkill::Expert;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace deflect::app
