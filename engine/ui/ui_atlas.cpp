/*
 * Packs rectangles left to right on shelves and copies their pixels into an image that grows by
 * rows. add finds a place, makes sure the rows exist, writes them and widens the dirty range,
 * which the uploader reads and clears. When nothing fits, reset raises the generation and packing
 * restarts beside the white square.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps linear filtering from reading a neighbour
constexpr int kWhite = 4;    // a white square in the top-left corner, for flat colour
}  // namespace

UiAtlas::UiAtlas(int size) : size_(size) {
    reset();
}

void UiAtlas::setKeepsPixels(bool keeps) {
    keepsPixels_ = keeps;
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    if (!keeps) std::vector<uint8_t>().swap(pixels_);
}

void UiAtlas::ensurePixels() {
    if (!pixels_.empty() || !keepsPixels_) return;
    keepRows(kWhite + kPadding);
    for (int y = 0; y < kWhite; ++y)
        std::fill_n(&pixels_[size_t(y) * size_t(size_) * 4], kWhite * 4, uint8_t(255));
    markDirty(0, kWhite + kPadding);
}

void UiAtlas::keepRows(int end) {
    end = std::min(end, size_);
    // With 100 rows held and 110 needed, 150 are allocated.
    if (!keepsPixels_ || end <= rows()) return;
    // Grows by at least half again, so that filling the atlas copies it only a few times.
    const int grown = std::min(size_, std::max(end, rows() + rows() / 2));
    pixels_.resize(size_t(grown) * size_t(size_) * 4, 0);
}

void UiAtlas::markDirty(int first, int end) {
    end = std::min(end, size_);
    // Equal ends mean an empty range, which is replaced; merging with it would drag the range back
    // to row 0.
    if (dirtyFirst_ == dirtyEnd_) {
        dirtyFirst_ = first;
        dirtyEnd_ = end;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

void UiAtlas::reset() {
    ++generation_;
    // The white square's corner is reserved even while no pixels exist, so places do not depend on
    // keepsPixels_.
    shelfX_ = kWhite + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhite + kPadding;
    if (pixels_.empty()) return;
    pixels_.clear();
    dirtyFirst_ = dirtyEnd_ = 0;
    ensurePixels();
}

Vec2 UiAtlas::whiteUv() {
    ensurePixels();
    // The centre of the square, two pixels in, where linear filtering reads only white.
    return Vec2(float(kWhite) * 0.5f / float(size_));
}

bool UiAtlas::fits(int width, int height) const {
    const int w = width + kPadding, h = height + kPadding;
    if (w > size_ || h > size_) return false;
    // The current shelf is the lowest, so it may still grow taller for this region.
    if (shelfX_ + w <= size_ && shelfY_ + std::max(shelfHeight_, h) <= size_) return true;
    return shelfY_ + shelfHeight_ + h <= size_;
}

bool UiAtlas::place(int width, int height, int& x, int& y) {
    if (!fits(width, height)) return false;
    const int w = width + kPadding, h = height + kPadding;
    // Only the width needs testing: where the current shelf lacks height, a new one below it would
    // too, and fits has already refused.
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

AtlasRegion UiAtlas::add(int width, int height, const uint8_t* pixels, bool rgba) {
    if (width <= 0 || height <= 0) return {};
    int x = 0, y = 0;
    if (!place(width, height, x, y)) {
        // Refused before the reset, so an oversized image does not cost the others their regions.
        if (width + kPadding > size_ || height + kPadding > size_) return {};
        reset();
        if (!place(width, height, x, y)) return {};
    }
    ensurePixels();
    // The padding row under the region too: filtering reads it.
    keepRows(y + height + kPadding);
    for (int row = 0; keepsPixels_ && row < height; ++row) {
        uint8_t* out = &pixels_[(size_t(y + row) * size_t(size_) + size_t(x)) * 4];
        if (rgba) {
            std::memcpy(out, pixels + size_t(row) * size_t(width) * 4, size_t(width) * 4);
            continue;
        }
        const uint8_t* in = pixels + size_t(row) * size_t(width);
        for (int col = 0; col < width; ++col) {
            out[col * 4 + 0] = out[col * 4 + 1] = out[col * 4 + 2] = 255;
            out[col * 4 + 3] = in[col];
        }
    }
    markDirty(y, y + height + kPadding);
    const float s = float(size_);
    return {Vec2(float(x), float(y)) / s, Vec2(float(x + width), float(y + height)) / s, width,
            height};
}

}  // namespace engine
