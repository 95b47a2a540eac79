#pragma once
// A picture held as 24-bit rows, top row first, each pixel three bytes blue, green, red. This is the
// bitmap object the theme builder draws and edits with: any picture it loads is converted to 24 bits,
// so rows can be worked on directly.

#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace platform {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The most pixels a picture file may claim, whatever its kind: larger headers are refused before any
// memory is taken for them (a 100-megapixel photo still passes).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 27;

// A rectangle by its top-left corner and its size.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Leaves the bytes a vector grows by unset, so that a reader that writes every row of a new picture
// does not first pay a pass of zeros over it.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class Bitmap {
public:
    static constexpr int kBytesPerPixel = 3;

    Bitmap() = default;
    // Every pixel `fill`; a width or height of 0 or less gives the empty bitmap.
    Bitmap(int width, int height, Rgb fill = kBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // New size, keeping the top-left part; pixels that come into being are black.
    void setSize(int width, int height);
    void clear() { setSize(0, 0); }
    // New size with every pixel unset: for a reader that writes every row before anything reads it.
    void setSizeForOverwrite(int width, int height);

    // Outside the bitmap a read gives black and a write does nothing.
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb colour);

    // One row: width() pixels of blue, green, red. y must lie inside the bitmap.
    std::span<std::uint8_t> scanLine(int y);
    std::span<const std::uint8_t> scanLine(int y) const;

    // Every pixel of the area that lies inside the bitmap becomes `colour`; a one-pixel-wide area is a
    // line.
    void fillRect(PixelRect area, Rgb colour);

    // Copies `from` of `source` with its top-left corner at (x, y) of this bitmap, pixel for pixel;
    // what falls outside either bitmap is left out. The source may be this bitmap itself.
    void copyRect(int x, int y, const Bitmap& source, PixelRect from);

    // Drawing onto another bitmap with this bitmap's top-left corner at (x, y); the parts outside the
    // target are clipped. An empty bitmap draws nothing.
    void drawOpaque(Bitmap& target, int x, int y) const;
    // Leaves out every pixel of the colour of this bitmap's own pixel (0,0).
    void drawTransparent(Bitmap& target, int x, int y) const;
    // Where the mask (same size, same corner) is black the pixel is drawn; elsewhere the target stays.
    // Pixels outside the mask are not drawn, so an empty mask draws nothing.
    void drawMasked(Bitmap& target, int x, int y, const Bitmap& mask) const;

    // Turns the picture into its two-colour mask: white where it has the colour `transparent`, black
    // elsewhere.
    void convertToMask(Rgb transparent);
    // The same with the colour of pixel (0,0) as the transparent colour; an empty bitmap stays empty.
    void convertToMask();

    // Reads a BMP file; a file that is missing or cannot be read as a bitmap leaves this bitmap empty.
    bool load(const std::filesystem::path& file);
    // Writes a 24-bit BMP file in place of the old one; an empty bitmap is not saved.
    bool save(const std::filesystem::path& file) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t offsetOf(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
               kBytesPerPixel;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    template <class ShowsPixel>
    void drawWhere(Bitmap& target, int x, int y, ShowsPixel shows) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> pixels_;
};

}  // namespace platform
