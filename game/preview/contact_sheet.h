#pragma once
// Several previews on one sheet, in rows, each with its name under it, and a key of colours.
#include <optional>
#include <span>
#include <string>

#include "engine/math/types.h"
#include "game/preview/image.h"

namespace game {

struct SheetEntry {
    std::string title;     // the section's name
    std::string subtitle;  // a second, dimmer line ("difficulty 2")
    engine::Texture picture;
};

struct KeyEntry {
    std::string text;
    engine::Color color{1.0f};
    // A chequered swatch of the two colours instead of a plain one.
    std::optional<engine::Color> chequer;
};

// Pictures stand on a common base line in each row (their bottoms, where the start usually
// is, aligned), at most `columns` a row.
engine::Texture ContactSheet(std::span<const SheetEntry> entries, std::span<const KeyEntry> key,
                             int columns = 6);

}  // namespace game
