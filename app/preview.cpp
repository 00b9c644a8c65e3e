/*
 * Writes still pictures of the content without starting a Runtime: the UI gallery, one section, or
 * the whole set of sections. One Assets object on the default content folder serves whichever
 * branch runs, after the game types are registered. Failures come back as text, which is printed
 * here.
 */
#include "app/preview.h"

#include <cstdio>
#include <string>

#include "engine/core/assets.h"
#include "engine/ui/ui_gallery.h"
#include "game/preview/section_preview.h"
#include "game/registration/register_game_types.h"

namespace deflect::app {

int runPreviews(const Options& options) {
    game::registerGameTypes();
    engine::Assets assets(engine::defaultContentDir());
    // The gallery wins over a single section, and with neither set the code falls through to all
    // sections, so callers check options.previews() first.
    if (!options.previewUi.empty()) {
        std::string error;
        const int w = options.sizeGiven ? options.width : engine::kUiGalleryWidth;
        const int h = options.sizeGiven ? options.height : engine::kUiGalleryHeight;
        if (!engine::writeUiGallery(assets, options.previewUi, w, h, error)) {
            std::fprintf(stderr, "deflect: no UI gallery: %s\n", error.c_str());
            return 1;
        }
        std::printf("deflect: UI gallery written to %s\n", options.previewUi.c_str());
        return 0;
    }
    if (!options.previewSection.empty()) {
        std::string error;
        if (!game::PreviewSection(assets, options.previewSection, options.screenshot, error)) {
            std::fprintf(stderr, "deflect: %s\n", error.c_str());
            return 1;
        }
        std::printf("deflect: preview of %s written to %s\n", options.previewSection.c_str(),
                    options.screenshot.c_str());
        return 0;
    }
    // Written files and problems can come back together: the pictures made are still listed, while
    // a single problem makes the exit code 1.
    const game::PreviewAllResult result = game::PreviewAllSections(assets, options.previewAll);
    for (const auto& file : result.written)
        std::printf("deflect: %s written\n", file.string().c_str());
    for (const std::string& problem : result.problems)
        std::fprintf(stderr, "deflect: %s\n", problem.c_str());
    return result.problems.empty() ? 0 : 1;
}

}  // namespace deflect::app
