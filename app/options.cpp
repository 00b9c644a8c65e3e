/*
 * Turns the command line into an Options value or one error text, and holds the help text.
 * parseOptions walks the arguments once, with small parsers for the values that need more than a
 * copy. Rules between options are checked after the walk, so --json may stand before or after
 * --analytics-report. The first problem ends the parse, and only a parse without one goes on to
 * fill in the default data and cache folders.
 */
#include "app/options.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/platform/ads/local_ads_config.h"
#include "engine/platform/data_folder.h"

namespace deflect::app {
namespace {

// A batch is played run after run: more than this is a typing mistake, not a plan.
constexpr int kMaxBatchLevels = 100000;
// The limits are inclusive, and the same constant goes to parseNumber and to range(), which keeps
// check and message in step: --seeds 10000 passes, 10001 is refused with "from 1 to 10000".
constexpr int kMaxSeeds = 10000;
constexpr int kMaxJobs = 1024;

// T is deduced from both `out` and `min`, so the two must have the same type: 0 for an int, 0u for
// an unsigned, 0.0f for a float. `out` may already be overwritten when the result is false, so
// callers parse into a local or give up the whole parse.
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max = std::numeric_limits<T>::max()) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars skips no spaces and stops at the first character that does not fit, so `ptr ==
    // end` is what refuses "12x". Empty text and a number too large for T come back as an error in
    // `ec`. For floats the range test also refuses "nan" and "inf", as neither lies between min
    // and max.
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// "from 0 to 2147483647": what a whole number option takes.
template <class T>
std::string range(T min, T max = std::numeric_limits<T>::max()) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// The section previews' options; false when `a` is none of them.
bool parsePreviewOption(const std::string& a, const std::function<bool(std::string&)>& value,
                        Options& o, std::string& error) {
    if (a == "--preview-section") {
        if (!value(o.previewSection)) error = "--preview-section needs a section name";
    } else if (a == "--preview-all") {
        if (!value(o.previewAll)) error = "--preview-all needs a folder";
    } else if (a == "--preview-ui") {
        if (!value(o.previewUi)) error = "--preview-ui needs a file";
    } else if (a == "--preview-ambiance") {
        if (!value(o.previewAmbiance)) error = "--preview-ambiance needs a folder";
    } else if (a == "--preview-screens") {
        if (!value(o.previewScreens)) error = "--preview-screens needs a folder";
    } else {
        return false;
    }
    // True means the option was recognised, not that it was good: with its value missing, `error`
    // is set and the result is still true. The caller has to look at both.
    return true;
}

// Empty when the preview options go together.
std::string checkPreviewOptions(const Options& o) {
    // Without a preview there is nothing to check here, and --screenshot alone stays a plain
    // option of a normal run.
    if (!o.previews()) return "";
    // Each option given adds 1, so a sum above 1 means at least two of them. Past this test
    // exactly one preview is set, which the next two tests rely on.
    if (int(!o.previewSection.empty()) + int(!o.previewAll.empty()) + int(!o.previewUi.empty()) +
            int(!o.previewAmbiance.empty()) + int(!o.previewScreens.empty()) >
        1)
        return "--preview-section, --preview-all, --preview-ui, --preview-ambiance and "
               "--preview-screens exclude each other";
    if (!o.previewSection.empty() && o.screenshot.empty())
        return "--preview-section needs --screenshot FILE";
    // An empty previewSection now means that one of the other four previews was asked for.
    if (o.previewSection.empty() && !o.screenshot.empty())
        return "--preview-all, --preview-ui, --preview-ambiance and --preview-screens write their "
               "own files; "
               "--screenshot goes with "
               "--preview-section";
    if (o.headless) return "previews render offscreen and need a GPU; --headless has none";
    return "";
}

// "A-B", both whole numbers, A <= B, at most kMaxBatchLevels of them.
bool parseLevelRange(const std::string& text, Options& o) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    int first = 0;
    int last = 0;
    // The first dash splits the text, so negative numbers cannot get through: "-5-7" leaves an
    // empty first part, and "3--5" leaves "-5", which is below the minimum of 0.
    if (!parseNumber(text.substr(0, dash), first, 0) ||
        !parseNumber(text.substr(dash + 1), last, 0))
        return false;
    // A range holds last - first + 1 levels, hence >= and not >: 0-99999 is exactly 100000 levels
    // and passes, 0-100000 is one too many. A single level is written with both ends equal, as in
    // 7-7.
    if (first > last || std::int64_t(last) - first >= kMaxBatchLevels) return false;
    o.levelsFirst = first;
    o.levelsLast = last;
    return true;
}

// "L,T,R,B": four numbers >= 0, pixels.
bool parseSafeArea(const std::string& text, Options& o) {
    float v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must each end at a comma, and the fourth takes all the rest.
        // "1,2,3" fails for want of a third comma, and "1,2,3,4,5" fails because "4,5" is not one
        // number.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        const std::string part = text.substr(start, comma - start);
        if (!parseNumber(part, v[i], 0.0f)) return false;
        // Steps over the comma. After a trailing one, as in "1,2,3,", `start` equals the text's
        // length, which substr still accepts; the empty part is then refused as a number.
        start = comma + 1;
    }
    o.safeArea = engine::SafeAreaInsets{v[0], v[1], v[2], v[3]};
    return true;
}

// "WxH", each side from kMinSide to kMaxSide pixels.
bool parseSize(const std::string& text, Options& o) {
    constexpr int kMinSide = 64;
    constexpr int kMaxSide = 8192;
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Both sides are parsed into locals first, so a bad height leaves the width in `o` alone. The
    // text after the first x must be a number to its end, which refuses "540x960x2".
    if (!parseNumber(text.substr(0, x), w, kMinSide, kMaxSide) ||
        !parseNumber(text.substr(x + 1), h, kMinSide, kMaxSide))
        return false;
    o.width = w;
    o.height = h;
    // Tells a given --size 540x960 from the default of the same size, which width and height alone
    // cannot do.
    o.sizeGiven = true;
    return true;
}

}  // namespace

// The text is written by hand and has to follow the code: the sides 64 to 8192 repeat the limits
// in parseSize, the default 540x960 repeats the initial width and height of Options, and the
// language codes repeat the content's list, which is what checkLanguageOption really consults.
std::string usage() {
    return "usage: deflect [options]\n"
           "  --headless            no window, GPU or sound; fixed frame time of 1/60 s\n"
           "  --offscreen           render without a window; fixed frame time\n"
           "  --frames N            run N frames, then exit\n"
           "  --data-dir DIR        where saves, preferences and logs go\n"
           "  --content-dir DIR     the game's content folder (default: beside the program)\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --audio-out FILE      write the mixed sound as WAV (with --headless or --offscreen)\n"
           "  --record-input FILE   write the touch stream with frame numbers\n"
           "  --input-script FILE   replay a recorded touch stream\n"
           "  --ads K=V,...         the local ad network's behaviour over config/ads.json: fill,\n"
           "                        latency, fail, length, skip, close, init, retry, seed\n"
           "                        (e.g. fill=0.5,latency=2,fail=0.1,length=5)\n"
           "  --language CODE       start in this language (en, fr, de, es, pt_BR, it, ru, tr,\n"
           "                        ja, ko, zh_CN, ar: the codes of config/Locales.json)\n"
           "  --level N             warm up level index N at start instead of the saved one\n"
           "                        (the saved index is kept)\n"
           "  --seed S              seed of the level generator and of gameplay randomness\n"
           "  --print-level         print the level index and its sections, then exit\n"
           "  --until-result        start the run at once and play until it is won (exit 0)\n"
           "                        or lost (exit 3); exit 4 when the frames run out first\n"
           "  --reset-progress      delete the saved progress and preferences, then exit\n"
           "  --timings             print how long the start took, up to the first frame\n"
           "  --safe-area L,T,R,B   simulate a phone's safe area: insets in pixels from the left,\n"
           "                        top, right and bottom edges\n"
           "  --size WxH            the window's or the offscreen frame's size in pixels\n"
           "                        (default 540x960; each side 64 to 8192)\n"
           "  --preview-section NAME\n"
           "                        with --screenshot FILE: a picture of the section NAME\n"
           "                        (sections/NAME.json) from above, rendered offscreen\n"
           "  --preview-all DIR     a picture of every section into DIR, and a contact sheet\n"
           "  --preview-ui FILE     the UI gallery (every widget in its states, text in every\n"
           "                        script) as a PNG, rendered offscreen at --size (default\n"
           "                        the reference 1080x1920)\n"
           "  --preview-ambiance DIR\n"
           "                        a frame of a level (--level, default 10) in every theme\n"
           "                        into DIR, and a contact sheet, rendered offscreen\n"
           "  --preview-screens DIR every screen (main menu, in game, paused, game over, victory,\n"
           "                        the debug panel's level list) as DIR/NAME.png in the\n"
           "                        --language given, else in every locale (DIR/CODE/NAME.png)\n"
           "                        with DIR/languages.png, the main menus side by side;\n"
           "                        rendered offscreen\n"
           "  --validate            check every content file and section, print each problem,\n"
           "                        then exit (1 when there is any); honours --content-dir\n"
           "  --analytics-report    print the funnel of the analytics in the data folder\n"
           "                        (analytics.jsonl): per level the starts, completes, fails,\n"
           "                        completion rate, median score and time to complete, with\n"
           "                        the sessions and the ads; exit 1 when there is none\n"
           "  --json                with --analytics-report: the same as JSON\n"
           "  --autoplay            a bot plays, through the same touch input as a finger\n"
           "  --levels A-B          with --autoplay: plays level indices A to B headless, one\n"
           "                        line a run and a summary; exit 1 when a level was never won\n"
           "  --seeds K             with --levels or --every-section: each level (section) with\n"
           "                        seeds 1 to K (default 1)\n"
           "  --report FILE         with --levels or --every-section: the runs as JSON lines\n"
           "  --revive take|decline with --autoplay: the bot takes or declines (the default)\n"
           "                        the revive the game over offers\n"
           "  --bot-skill expert|casual\n"
           "                        with --autoplay: the expert bot (the default) or one that\n"
           "                        plays like a new player: late, roughly aimed, no planning\n"
           "  --by-section          with --levels: a table per section after the one per band\n"
           "  --every-section       with --autoplay: plays each section of content/sections\n"
           "                        once a seed, alone, in the first band that can draw it,\n"
           "                        with both tables; exit 1 when a section was never won\n"
           "  --jobs N              with --levels or --every-section: plays N runs at once in\n"
           "                        worker processes (default: one per core; 1: one by one)\n"
           "  --section NAME        the level warmed up is the section NAME\n"
           "                        (sections/NAME.json) alone\n"
           "  --help                this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of `result` with the error set, so that a caller can write `return
    // fail(...)`. The options read so far go along with it, but the default folders are not filled
    // in yet.
    auto fail = [&](const std::string& what) {
        result.error = what;
        return result;
    };
    // These record that an option was given at all, as its value may equal the default: --seeds 1,
    // --revive decline and --bot-skill expert change nothing in Options, yet are still refused
    // without the mode they belong to.
    bool seedsGiven = false;
    bool reviveGiven = false;
    bool skillGiven = false;
    bool jobsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty argument counts as a missing value. That lets an empty string in Options
            // mean "not given" in the checks below.
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            // Moves the loop's own index on, so the value is not read again as an option. `a`
            // still refers to the option's name, as it is bound to the element and not to the
            // index.
            out = args[++i];
            return true;
        };
        std::string v;
        std::string previewError;
        // The preview options are tried first; when it returns false the argument was none of them
        // and the chain goes on with nothing consumed.
        if (parsePreviewOption(a, value, o, previewError)) {
            if (!previewError.empty()) return fail(previewError);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--print-level") {
            o.printLevel = true;
        } else if (a == "--until-result") {
            o.untilResult = true;
        } else if (a == "--reset-progress") {
            o.resetProgress = true;
        } else if (a == "--timings") {
            o.timings = true;
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--analytics-report") {
            o.analyticsReport = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            if (!value(v) || !parseLevelRange(v, o))
                return fail("--levels needs A-B with 0 <= A <= B <= " +
                            std::to_string(std::numeric_limits<int>::max()) + ", at most " +
                            std::to_string(kMaxBatchLevels) + " levels");
        } else if (a == "--seeds") {
            if (!value(v) || !parseNumber(v, o.seeds, 1, kMaxSeeds))
                return fail("--seeds needs " + range(1, kMaxSeeds));
            seedsGiven = true;
        } else if (a == "--safe-area") {
            if (!value(v) || !parseSafeArea(v, o))
                return fail("--safe-area needs L,T,R,B: four numbers >= 0 (pixels)");
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o))
                return fail("--size needs WxH, each side from 64 to 8192 pixels");
        } else if (a == "--ads") {
            if (!value(o.ads))
                return fail("--ads needs key=value pairs (" + engine::adsOptionHelp() + ")");
            // A scratch config that is thrown away: the pairs are applied to it only to find
            // mistakes now, and what is kept is the text in o.ads.
            engine::LocalAdsConfig check;
            if (std::string problem; !engine::applyAdsOption(o.ads, check, problem))
                return fail(problem);
        } else if (a == "--revive") {
            if (!value(v) || (v != "take" && v != "decline"))
                return fail("--revive needs take or decline");
            o.reviveTaken = v == "take";
            reviveGiven = true;
        } else if (a == "--bot-skill") {
            // A missing value and an unknown name both end up as nullopt and share one message.
            const std::optional<game::BotSkill> skill =
                value(v) ? game::botSkillNamed(v) : std::nullopt;
            if (!skill) return fail("--bot-skill needs expert or casual");
            o.botSkill = *skill;
            skillGiven = true;
        } else if (a == "--by-section") {
            o.bySection = true;
        } else if (a == "--every-section") {
            o.everySection = true;
        } else if (a == "--jobs") {
            if (!value(v) || !parseNumber(v, o.jobs, 1, kMaxJobs))
                return fail("--jobs needs " + range(1, kMaxJobs));
            jobsGiven = true;
        } else if (a == "--section") {
            if (!value(o.section)) return fail("--section needs a section name");
        } else if (a == "--language") {
            if (!value(o.language)) return fail("--language needs a locale code (en, fr, ...)");
        } else if (a == "--report") {
            if (!value(o.report)) return fail("--report needs a file");
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a mistake elsewhere on the line still gives an
            // error.
            o.help = true;
        } else if (a == "--frames") {
            // parseNumber needs a plain int, while o.frames is an optional that is set only on
            // success. So --frames 0 is a real value, distinct from no --frames.
            int n = 0;
            if (!value(v) || !parseNumber(v, n, 0)) return fail("--frames needs " + range(0));
            o.frames = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n, 0)) return fail("--level needs " + range(0));
            o.level = n;
        } else if (a == "--seed") {
            unsigned s = 0;
            // With an unsigned T from_chars takes no minus sign, so "-1" is refused and does not
            // wrap round to a huge seed.
            if (!value(v) || !parseNumber(v, s, 0u)) return fail("--seed needs " + range(0u));
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return fail("--content-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return fail("--audio-out needs a file");
        } else if (a == "--record-input") {
            if (!value(o.recordInput)) return fail("--record-input needs a file");
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return fail("--input-script needs a file");
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.json && !o.analyticsReport) return fail("--json goes with --analytics-report");
    // levelsFirst is an optional, so this tests whether --levels was given, not whether its value
    // is nonzero: --levels 0-5 counts as given.
    if (o.levelsFirst && !o.autoplay) return fail("--levels needs --autoplay");
    if (reviveGiven && !o.autoplay) return fail("--revive needs --autoplay");
    if (skillGiven && !o.autoplay) return fail("--bot-skill needs --autoplay");
    if (o.everySection && !o.autoplay) return fail("--every-section needs --autoplay");
    if (o.everySection && o.levelsFirst)
        return fail("--levels and --every-section exclude each other");
    if (!o.section.empty() && (o.levelsFirst || o.everySection))
        return fail("--section plays one level; --levels and --every-section choose their own");
    // --autoplay needs no test here, since the checks above have already refused --levels and
    // --every-section without it.
    if (!o.levelsFirst && !o.everySection &&
        (seedsGiven || !o.report.empty() || o.bySection || jobsGiven))
        return fail(
            "--seeds, --report, --by-section and --jobs need --autoplay --levels or "
            "--every-section");
    if (o.headless && o.offscreen) return fail("--headless and --offscreen exclude each other");
    // An empty text means the preview options agree; otherwise the text itself is the error.
    if (std::string preview = checkPreviewOptions(o); !preview.empty()) return fail(preview);
    // In a window the sound card plays on its own clock; a file follows the fixed frame time.
    if (!o.audioOut.empty() && !o.headless && !o.offscreen)
        return fail("--audio-out needs --headless or --offscreen");
    // A run given its own data folder keeps its cache there too, leaving nothing elsewhere.
    o.cacheDir = o.dataDir.empty() ? engine::defaultCacheFolder().string() : o.dataDir + "/cache";
    // Has to come after the cache folder is chosen. With dataDir filled in first, its emptiness
    // could no longer tell that --data-dir was left out, and the cache would land in the default
    // data folder. Given --data-dir /tmp/a, the cache is /tmp/a/cache and this block is skipped.
    if (o.dataDir.empty()) {
        const engine::DataFolder folder = engine::defaultDataFolder();
        o.dataDir = folder.path.string();
        // Stays false when --data-dir was given, so openDataFolder warns about the fallback only
        // when the folder was not the user's choice.
        o.dataDirFallback = folder.source == engine::DataFolderSource::WorkingDirectory;
    }
    return result;
}

}  // namespace deflect::app
