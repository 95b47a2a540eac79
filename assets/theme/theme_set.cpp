/*
 * Builds the three bitmap lists the generator writes. Avkon bitmaps take their depth option from
 * carriedAvkonOption and are drawn in index order, because a one-bit entry may be the mask of the
 * colour picture just before it. Four indices get the icons other pages show. The signal and menu
 * lists pair each picture with a mask made from it.
 */
#include "assets/theme/theme_set.h"

#include "assets/theme/avkon_depths.h"
#include "assets/theme/drawing.h"
#include "assets/theme/theme_pictures.h"
#include "glimra/core/theme_layout.h"

#include <array>
#include <optional>

namespace theme {
namespace {

struct Size {
    int width;
    int height;
};

// The icons the other pages show and edit, at the sizes they are shown at.
std::optional<Bitmap> shownAvkonPicture(int k) {
    switch (k) {
        case 136: return folderIcon(40, false);
        case 138: return folderIcon(40, true);
        case 202: return systemIcon(k, 30, 40);
        case 445: return batteryIcon();
        default: return std::nullopt;
    }
}

Size plausibleSize(int k) {
    static constexpr std::array<Size, 6> kSizes{{{16, 16}, {24, 24}, {20, 20}, {32, 32}, {12, 12}, {40, 30}}};
    // k / 2 keeps a picture and the bitmap after it at one size, as a mask made from that picture
    // has: 2 and 3 both take 24 x 24.
    return kSizes[static_cast<std::size_t>(k / 2) % kSizes.size()];
}

Bitmap avkonPicture(int k, const Bitmap* previous, bool previousIsColour) {
    // A shown icon wins over every other rule for its index, its depth option included.
    if (auto shown = shownAvkonPicture(k)) return *shown;
    const bool oneBit = carriedAvkonOption(k) == "1";
    // A one-bit bitmap after a colour picture is that picture's mask; others are pictures of their own.
    if (oneBit && previous && previousIsColour) return maskOf(*previous);
    const Size size = plausibleSize(k);
    return oneBit ? oneBitPicture(k, size.width, size.height) : systemIcon(k, size.width, size.height);
}

}  // namespace

std::vector<PackedBitmap> avkonBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    for (int k = 0; k < glimra::kAvkonBitmapCount; ++k) {
        // The pointer is taken from the last element and used only before the push_back below,
        // which may move the vector's storage.
        const PackedBitmap* previous = bitmaps.empty() ? nullptr : &bitmaps.back();
        // Colour is judged by the stored option, so "c8" and "c12" both count and "1" does not.
        const bool previousIsColour = previous && previous->option != "1";
        Bitmap picture = avkonPicture(k, previous ? &previous->picture : nullptr, previousIsColour);
        bitmaps.push_back({glimra::indexedBitmapName(glimra::kAvkonFolder, k), std::string(carriedAvkonOption(k)), std::move(picture)});
    }
    return bitmaps;
}

std::vector<PackedBitmap> signalBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    auto add = [&bitmaps](int index, Bitmap picture) {
        bitmaps.push_back({glimra::indexedBitmapName(glimra::kSignalFolder, index),
                           std::string(glimra::signalBitmapOption(index)), std::move(picture)});
    };
    // The icons come first, strengths 0 to kSignalStrengths in order. Each mask goes to
    // kNoSignalMaskIcon + i and is made from the picture at position i of this list.
    for (int icon = 0; icon <= glimra::kSignalStrengths; ++icon) add(icon, signalIcon(icon));
    for (int icon = 0; icon <= glimra::kSignalStrengths; ++icon)
        add(glimra::kNoSignalMaskIcon + icon, maskOf(bitmaps[static_cast<std::size_t>(icon)].picture));
    return bitmaps;
}

std::vector<PackedBitmap> menuBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    auto add = [&bitmaps](int index, Bitmap picture) {
        bitmaps.push_back({glimra::indexedBitmapName(glimra::kMenuFolder, index),
                           std::string(glimra::menuBitmapOption(index)), std::move(picture)});
    };
    for (int i = 0; i < glimra::kMenuBitmapCount; i += 2) {
        // Small and large icons alternate; each pair of them shares one colour.
        Bitmap picture = folderIcon((i / 4) * 60 + 200, i % 4 == 2);
        Bitmap mask = maskOf(picture);
        add(i, std::move(picture));
        // The mask was made from the picture before the picture was moved into the list.
        add(i + 1, std::move(mask));
    }
    return bitmaps;
}

}  // namespace theme
