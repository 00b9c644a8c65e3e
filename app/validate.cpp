/*
 * Turns the validator's report on the content folder into printed lines and an exit code. When
 * there are problems, they go to stdout and the closing count to stderr, so redirected stdout
 * holds the bare list.
 */
#include "app/validate.h"

#include <cstdio>
#include <string>

#include "app/folders.h"
#include "engine/core/content_folder.h"
#include "game/registration/register_game_types.h"
#include "game/validation/content_validation.h"

namespace deflect::app {

int validateContent(const Options& options) {
    std::string error;
    if (!openContentFolder(options, error)) {
        std::fprintf(stderr, "deflect: %s\n", error.c_str());
        return 1;
    }
    game::registerGameTypes();
    // Looked up only after openContentFolder has succeeded, so a folder that cannot be opened has
    // already ended the run.
    const std::filesystem::path folder = engine::findContentFolder().path;
    const game::ContentReport report = game::ValidateContent(folder);
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    if (!report.problems.empty()) {
        // One problem reads "1 content problem", two read "2 content problems".
        std::fprintf(stderr, "deflect: %zu content problem%s in %s (%s)\n", report.problems.size(),
                     report.problems.size() == 1 ? "" : "s", folder.string().c_str(),
                     report.Summary().c_str());
        return 1;
    }
    std::printf("deflect: the content in %s is valid: %s\n", folder.string().c_str(),
                report.Summary().c_str());
    return 0;
}

}  // namespace deflect::app
