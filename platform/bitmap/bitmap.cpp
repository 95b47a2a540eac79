/*
 * Stores pixels in one contiguous vector of blue-green-red triples, row after row with no padding,
 * addressed through offsetOf and bounds-checked by contains where needed. Copying and drawing all
 * go through overlapOf, which clips a source rectangle against both bitmaps; drawWhere adds a
 * per-pixel test, which drawTransparent and drawMasked supply.
 */
#include "platform/bitmap/bitmap.h"

#include <algorithm>

namespace platform {

namespace {

std::size_t byteCount(int width, int height) {
    // Multiplied in size_t so large sizes do not overflow int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Bitmap::kBytesPerPixel;
}

void writeRgb(std::uint8_t* at, Rgb colour) {
    at[0] = colour.blue;
    at[1] = colour.green;
    at[2] = colour.red;
}

// The part of a `width` x `height` area at (x, y) of a destination that both bitmaps cover.
struct Overlap {
    int sourceLeft, sourceTop, targetLeft, targetTop, width, height;
    bool empty() const { return width <= 0 || height <= 0; }
};

Overlap overlapOf(PixelRect from, int sourceWidth, int sourceHeight, int x, int y, int targetWidth,
                  int targetHeight) {
    // Clip the source rectangle to the source, moving the destination corner along.
    int left = from.left, top = from.top, width = from.width, height = from.height;
    // A source corner left of 0 moves the destination right by the same amount: left -3, width 10
    // and x 5 become left 0, width 7 and x 8.
    if (left < 0) { width += left; x -= left; left = 0; }
    if (top < 0) { height += top; y -= top; top = 0; }
    width = std::min(width, sourceWidth - left);
    height = std::min(height, sourceHeight - top);
    // Then clip the destination to the target, moving the source corner along.
    if (x < 0) { width += x; left -= x; x = 0; }
    if (y < 0) { height += y; top -= y; y = 0; }
    width = std::min(width, targetWidth - x);
    height = std::min(height, targetHeight - y);
    // Width or height can come out zero or negative, which empty() reports as nothing to copy.
    return {left, top, x, y, width, height};
}

}  // namespace

Bitmap::Bitmap(int width, int height, Rgb fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(byteCount(width, height), 0);
    // The assigned bytes are already zero, so black needs no second pass.
    if (fill == kBlack) return;
    for (std::size_t at = 0; at < pixels_.size(); at += kBytesPerPixel) writeRgb(&pixels_[at], fill);
}

void Bitmap::setSizeForOverwrite(int width, int height) {
    if (width <= 0 || height <= 0) {
        clear();
        return;
    }
    width_ = width;
    height_ = height;
    // Clearing first means resize keeps no old bytes; the allocator's argument-less construct
    // leaves each new byte unset.
    pixels_.clear();
    pixels_.resize(byteCount(width, height));
}

void Bitmap::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        width_ = height_ = 0;
        pixels_.clear();
        return;
    }
    // The new bitmap starts black, and copyRect clips the old picture to whichever size is
    // smaller.
    Bitmap resized(width, height);
    resized.copyRect(0, 0, *this, {0, 0, width_, height_});
    *this = std::move(resized);
}

Rgb Bitmap::pixel(int x, int y) const {
    if (!contains(x, y)) return kBlack;
    const std::uint8_t* at = &pixels_[offsetOf(x, y)];
    // Bytes are stored blue, green, red, so they are read back in reverse.
    return {at[2], at[1], at[0]};
}

void Bitmap::setPixel(int x, int y, Rgb colour) {
    if (contains(x, y)) writeRgb(&pixels_[offsetOf(x, y)], colour);
}

std::span<std::uint8_t> Bitmap::scanLine(int y) {
    return {pixels_.data() + offsetOf(0, y), static_cast<std::size_t>(width_) * kBytesPerPixel};
}

std::span<const std::uint8_t> Bitmap::scanLine(int y) const {
    return {pixels_.data() + offsetOf(0, y), static_cast<std::size_t>(width_) * kBytesPerPixel};
}

void Bitmap::fillRect(PixelRect area, Rgb colour) {
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    // Clipped to the bitmap; an area of zero or negative size runs no loop.
    const int right = std::min(area.left + area.width, width_), bottom = std::min(area.top + area.height, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) writeRgb(&pixels_[offsetOf(x, y)], colour);
    }
}

void Bitmap::copyRect(int x, int y, const Bitmap& source, PixelRect from) {
    if (&source == this) {
        // A self-copy reads from a full copy, so overlapping source and target rows never read
        // pixels already overwritten.
        const Bitmap copy = source;
        copyRect(x, y, copy, from);
        return;
    }
    const Overlap area = overlapOf(from, source.width_, source.height_, x, y, width_, height_);
    if (area.empty()) return;
    const auto rowBytes = static_cast<std::size_t>(area.width) * kBytesPerPixel;
    for (int row = 0; row < area.height; ++row) {
        const std::uint8_t* in = &source.pixels_[source.offsetOf(area.sourceLeft, area.sourceTop + row)];
        std::copy(in, in + rowBytes, &pixels_[offsetOf(area.targetLeft, area.targetTop + row)]);
    }
}

template <class ShowsPixel>
void Bitmap::drawWhere(Bitmap& target, int x, int y, ShowsPixel shows) const {
    // Drawing a bitmap onto itself does nothing.
    if (&target == this) return;
    const Overlap area = overlapOf({0, 0, width_, height_}, width_, height_, x, y, target.width_, target.height_);
    if (area.empty()) return;
    for (int row = 0; row < area.height; ++row) {
        for (int column = 0; column < area.width; ++column) {
            const int sourceX = area.sourceLeft + column, sourceY = area.sourceTop + row;
            if (!shows(sourceX, sourceY)) continue;
            const std::uint8_t* in = &pixels_[offsetOf(sourceX, sourceY)];
            std::copy(in, in + kBytesPerPixel,
                      &target.pixels_[target.offsetOf(area.targetLeft + column, area.targetTop + row)]);
        }
    }
}

void Bitmap::drawOpaque(Bitmap& target, int x, int y) const {
    target.copyRect(x, y, *this, {0, 0, width_, height_});
}

void Bitmap::drawTransparent(Bitmap& target, int x, int y) const {
    if (empty()) return;
    const Rgb transparent = pixel(0, 0);
    // Each pixel matching the colour of pixel (0,0) is skipped.
    drawWhere(target, x, y, [&](int px, int py) { return pixel(px, py) != transparent; });
}

void Bitmap::drawMasked(Bitmap& target, int x, int y, const Bitmap& mask) const {
    // The mask is read at source coordinates, so it lines up with this bitmap, not with the
    // target.
    drawWhere(target, x, y, [&](int px, int py) { return mask.contains(px, py) && mask.pixel(px, py) == kBlack; });
}

void Bitmap::convertToMask(Rgb transparent) {
    for (std::size_t at = 0; at < pixels_.size(); at += kBytesPerPixel) {
        const Rgb colour{pixels_[at + 2], pixels_[at + 1], pixels_[at]};
        // Every pixel becomes exactly white or black.
        writeRgb(&pixels_[at], colour == transparent ? kWhite : kBlack);
    }
}

void Bitmap::convertToMask() {
    if (!empty()) convertToMask(pixel(0, 0));
}

}  // namespace platform
