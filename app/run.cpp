#include "app/run.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ambiance_preview.h"
#include "app/analytics_report.h"
#include "app/autoplay_runs.h"
#include "app/folders.h"
#include "app/language_option.h"
#include "app/options.h"
#include "app/play_frames.h"
#include "app/preview.h"
#include "app/reset_progress.h"
#include "app/runtime.h"
#include "app/screens_preview.h"
#include "app/validate.h"
#include "engine/core/log.h"

namespace deflect::app {

int run(int argc, char** argv) {
    const ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "deflect: %s\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    // Content validation stands apart from a run: it opens no display and writes no data.
    if (options.validate) return validateContent(options);
    // So does the analytics report: it reads the data folder and writes nothing there.
    if (options.analyticsReport) return runAnalyticsReport(options);

    openDataFolder(options);
    std::string error;
    if (options.resetProgress) {
        const ResetResult reset = resetProgress();
        const std::string line = "deflect: " + describeReset(reset, options.dataDir) + "\n";
        std::fputs(line.c_str(), reset.error.empty() ? stdout : stderr);
        return reset.error.empty() ? 0 : 1;
    }
    if (!openContentFolder(options, error)) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        return 1;
    }
    if (const std::string problem = checkLanguageOption(options); !problem.empty()) {
        std::fprintf(stderr, "deflect: %s\n", problem.c_str());
        return 2;
    }

    // Development tools that look at the content instead of playing it.
    if (!options.previewAmbiance.empty()) return runAmbiancePreview(options);
    if (!options.previewScreens.empty()) return runScreensPreview(options);
    if (options.previews()) return runPreviews(options);
    if (options.batch()) return runAutoplayBatch(options);

    auto runtime = std::make_unique<Runtime>(options);
    if (!runtime->start(error)) {
        // Through the log alone, so that it is printed once and also kept in the log file.
        engine::log::error(error);
        return 1;
    }
    if (options.printLevel) {
        std::fputs(runtime->levelDescription().c_str(), stdout);
        return 0;
    }
    return playFrames(std::move(runtime));
}

}  // namespace deflect::app
