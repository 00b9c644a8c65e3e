#pragma once
// The content validator: every file of a content folder loaded the way the game loads it,
// every section template built in a scratch scene, and what a designer would get wrong
// reported one line at a time.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/validation/content_kinds.h"

namespace game {

struct ContentReport {
    // One line each: "<file>: <object or field path>: <what is wrong>".
    std::vector<std::string> problems;
    std::array<int, static_cast<size_t>(ContentKind::Unknown) + 1> files{};  // by kind
    int sectionsBuilt = 0;

    int filesChecked() const;
    int skipped() const;  // JSON files of no kind the game reads
    // "74 files checked (1 scene, ...), 12 sections built", and how many were skipped.
    std::string Summary() const;
};

// Checks the folder's JSON files: the layer table first (templates name their layers), then
// every other file in path order, the configurations' level bands, and every section template
// (each file of sections/, each template whose root is a Section, each section a configuration
// names), built under the configuration of the game's scene. The component types must be
// registered. The process-wide layer table is left as it was.
ContentReport ValidateContent(const std::filesystem::path& folder);

}  // namespace game
