#include "game/preview/contact_sheet.h"

#include <algorithm>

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

Image ContactSheet(std::span<const SheetEntry> entries, std::span<const KeyEntry> key,
                   int columns) {
    columns = std::max(1, std::min(columns, int(entries.size())));
    int cellWidth = 0, pictureHeight = 0;
    for (const SheetEntry& e : entries) {
        cellWidth = std::max({cellWidth, e.picture.width, textWidth(e.title, kTextScale),
                              textWidth(e.subtitle, kTextScale)});
        pictureHeight = std::max(pictureHeight, e.picture.height);
    }
    const int rows = entries.empty() ? 0 : (int(entries.size()) + columns - 1) / columns;
    const int rowHeight = pictureHeight + labelHeight();
    const int keyHeight = key.empty() ? 0 : kSwatch + kGap;
    int keyWidth = kGap;
    for (const KeyEntry& k : key)
        keyWidth += kSwatch + kLineGap + textWidth(k.text, kTextScale) + kGap;

    const int width = std::max(kGap + columns * (cellWidth + kGap), keyWidth);
    const int height = kGap + rows * (rowHeight + kGap) + keyHeight;
    Image sheet(width, height, colors::kSheet);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        const int x = kGap + int(i) % columns * (cellWidth + kGap);
        const int y = kGap + int(i) / columns * (rowHeight + kGap);
        const int base = y + pictureHeight;
        sheet.paste(e.picture, x + (cellWidth - e.picture.width) / 2, base - e.picture.height);
        const int titleY = base + kLineGap;
        drawText(sheet, e.title, x + (cellWidth - textWidth(e.title, kTextScale)) / 2, titleY,
                 kTextScale, colors::kLabel);
        drawText(sheet, e.subtitle, x + (cellWidth - textWidth(e.subtitle, kTextScale)) / 2,
                 titleY + textHeight(kTextScale) + kLineGap, kTextScale, colors::kLabelDim);
    }
    int x = kGap;
    const int y = height - keyHeight;
    for (const KeyEntry& k : key) {
        sheet.fillRect(x, y, kSwatch, kSwatch, k.color);
        x += kSwatch + kLineGap;
        drawText(sheet, k.text, x, y + (kSwatch - textHeight(kTextScale)) / 2, kTextScale,
                 colors::kLabel);
        x += textWidth(k.text, kTextScale) + kGap;
    }
    return sheet;
}

}  // namespace game
