#include "assets/theme/theme_set.h"

#include "assets/theme/avkon_depths.h"
#include "assets/theme/drawing.h"
#include "assets/theme/theme_pictures.h"

#include <array>
#include <cstdio>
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
    return kSizes[static_cast<std::size_t>(k / 2) % kSizes.size()];
}

Bitmap avkonPicture(int k, const Bitmap* previous, bool previousIsColour) {
    if (auto shown = shownAvkonPicture(k)) return *shown;
    const bool oneBit = carriedAvkonOption(k) == "1";
    // A one-bit bitmap after a colour picture is that picture's mask; others are pictures of their own.
    if (oneBit && previous && previousIsColour) return maskOf(*previous);
    const Size size = plausibleSize(k);
    return oneBit ? oneBitPicture(k, size.width, size.height) : systemIcon(k, size.width, size.height);
}

}  // namespace

std::string indexedName(const std::string& folder, int k) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", k);
    return folder + "\\" + digits + ".bmp";
}

std::vector<PackedBitmap> avkonBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    for (int k = 0; k < kAvkonBitmapCount; ++k) {
        const PackedBitmap* previous = bitmaps.empty() ? nullptr : &bitmaps.back();
        const bool previousIsColour = previous && previous->option != "1";
        Bitmap picture = avkonPicture(k, previous ? &previous->picture : nullptr, previousIsColour);
        bitmaps.push_back({indexedName("Avkon", k), std::string(carriedAvkonOption(k)), std::move(picture)});
    }
    return bitmaps;
}

std::vector<PackedBitmap> signalBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    bitmaps.push_back({indexedName("Signal", 0), "c4", signalIcon(0)});
    for (int strength = 1; strength <= 5; ++strength)
        bitmaps.push_back({indexedName("Signal", strength), "c12", signalIcon(strength)});
    // 006 is the no-signal icon's mask, 007 to 011 those of the five strengths.
    for (int icon = 0; icon <= 5; ++icon)
        bitmaps.push_back({indexedName("Signal", 6 + icon), "1", maskOf(bitmaps[static_cast<std::size_t>(icon)].picture)});
    return bitmaps;
}

std::vector<PackedBitmap> menuBitmaps() {
    std::vector<PackedBitmap> bitmaps;
    for (int i = 0; i < 24; i += 2) {
        // Small and large icons alternate; each pair of them shares one colour.
        Bitmap picture = folderIcon((i / 4) * 60 + 200, i % 4 == 2);
        Bitmap mask = maskOf(picture);
        bitmaps.push_back({indexedName("Menu", i), "c12", std::move(picture)});
        bitmaps.push_back({indexedName("Menu", i + 1), "1", std::move(mask)});
    }
    return bitmaps;
}

}  // namespace theme
