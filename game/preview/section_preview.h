#pragma once
// Pictures of the content's sections, for designers: one section into a PNG file, or every
// section into a folder (one PNG each, named after the section, and a contact sheet of all).
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Assets;
}

namespace game {

// The configuration the sections are previewed with (tile size, default enemy).
inline constexpr std::string_view kPreviewCoreDefPath = "config/core.json";
inline constexpr std::string_view kPreviewSectionsFolder = "sections";
inline constexpr std::string_view kContactSheetFile = "contact-sheet.png";

// A section template of the content, named after its file ("pockets" for
// sections/pockets.json).
struct SectionFile {
    std::string name;
    std::string path;  // within the content folder
};

// Every template in the content's sections folder, by name.
std::vector<SectionFile> ListSections(const engine::Assets& assets);
// "unknown section 'NAME'; the sections are: a, b, c".
std::string UnknownSectionText(std::string_view name, std::span<const SectionFile> sections);

// Renders the section `name` offscreen into `file`. False and why (an unknown name lists the
// known ones).
bool PreviewSection(engine::Assets& assets, std::string_view name,
                    const std::filesystem::path& file, std::string& error);

struct PreviewAllResult {
    std::vector<std::filesystem::path> written;  // in the order of the sections, sheet last
    std::vector<std::string> problems;           // one line each; empty when all went well
};
// Every section into `folder` as NAME.png, then the contact sheet. A section that cannot be
// previewed is a problem and the others are still written.
PreviewAllResult PreviewAllSections(engine::Assets& assets, const std::filesystem::path& folder);

}  // namespace game
