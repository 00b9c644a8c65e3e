/*
 * Lays pictures out in a grid on one image, with two centred text lines under each and a single
 * row of colour swatches along the bottom. Everything is measured first, because the image gets
 * its size once and the drawing functions clip at its edges. The second pass then places things
 * with the same constants and text measures, so a change to the spacing in one pass must be made
 * in the other too.
 */
#include "game/preview/contact_sheet.h"

#include <algorithm>
#include <vector>

#include "game/preview/preview_palette.h"

namespace game {
namespace {

namespace colors = preview_colors;

constexpr int kGap = 16;  // between pictures and around the sheet
constexpr int kTextScale = 2;
constexpr int kLineGap = 6;
constexpr int kSwatch = 14;

int labelHeight() {
    return kLineGap + textHeight(kTextScale) + kLineGap + textHeight(kTextScale) + kLineGap;
}

}  // namespace

engine::Texture ContactSheet(std::span<const SheetEntry> entries, std::span<const KeyEntry> key,
                             int columns) {
    // The lower limit of 1 also covers an empty list, so the divisions by `columns` never divide
    // by zero. Rows round up: 5 entries in 3 columns give (5 + 2) / 3 = 2.
    columns = std::max(1, std::min(columns, int(entries.size())));
    const int rows = entries.empty() ? 0 : (int(entries.size()) + columns - 1) / columns;
    // Every cell as wide as the widest; each row as high as its highest picture.
    int cellWidth = 0;
    // One more top than there are rows: the last is where the key begins, and it is kGap when
    // there are no rows.
    std::vector<int> rowTops(size_t(rows) + 1, kGap), pictureHeights(size_t(rows), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        cellWidth = std::max({cellWidth, e.picture.width, textWidth(e.title, kTextScale),
                              textWidth(e.subtitle, kTextScale)});
        int& rowHeight = pictureHeights[i / size_t(columns)];
        rowHeight = std::max(rowHeight, e.picture.height);
    }
    for (size_t r = 0; r < size_t(rows); ++r)
        rowTops[r + 1] = rowTops[r] + pictureHeights[r] + labelHeight() + kGap;
    const int keyHeight = key.empty() ? 0 : kSwatch + kGap;
    int keyWidth = kGap;
    for (const KeyEntry& k : key)
        keyWidth += kSwatch + kLineGap + textWidth(k.text, kTextScale) + kGap;

    // The key never wraps, so a long one widens the sheet.
    const int width = std::max(kGap + columns * (cellWidth + kGap), keyWidth);
    const int height = rowTops.back() + keyHeight;
    engine::Texture sheet = makeImage(width, height, colors::kSheet);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        const int x = kGap + int(i) % columns * (cellWidth + kGap);
        const size_t row = i / size_t(columns);
        const int base = rowTops[row] + pictureHeights[row];
        paste(sheet, e.picture, x + (cellWidth - e.picture.width) / 2, base - e.picture.height);
        const int titleY = base + kLineGap;
        drawText(sheet, e.title, x + (cellWidth - textWidth(e.title, kTextScale)) / 2, titleY,
                 kTextScale, colors::kLabel);
        drawText(sheet, e.subtitle, x + (cellWidth - textWidth(e.subtitle, kTextScale)) / 2,
                 titleY + textHeight(kTextScale) + kLineGap, kTextScale, colors::kLabelDim);
    }
    int x = kGap;
    const int y = height - keyHeight;
    for (const KeyEntry& k : key) {
        fillRect(sheet, x, y, kSwatch, kSwatch, k.color);
        // The second colour covers the upper right and lower left quarters of the swatch already
        // filled with the first.
        if (k.chequer) {
            const int half = kSwatch / 2;
            fillRect(sheet, x + half, y, kSwatch - half, half, *k.chequer);
            fillRect(sheet, x, y + half, half, kSwatch - half, *k.chequer);
        }
        x += kSwatch + kLineGap;
        drawText(sheet, k.text, x, y + (kSwatch - textHeight(kTextScale)) / 2, kTextScale,
                 colors::kLabel);
        x += textWidth(k.text, kTextScale) + kGap;
    }
    return sheet;
}

}  // namespace game
