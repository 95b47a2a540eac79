/*
 * Paints the thumbnail boxes of the pictures and icons pages from the single bitmaps in the work
 * folder. The pictures page reuses the work folder's StatusStrip as the load buffer for every
 * file. That is why the status strip itself must be drawn before the first file load overwrites
 * it.
 */
#include "glimra/core/thumbnails.h"

#include "glimra/core/preview.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"

namespace glimra {
namespace {

// Through the scratch StatusStrip.
void drawFile(WorkFolder& work, std::string_view relativeText, platform::Bitmap& box, int x = 0) {
    work.StatusStrip.load(work.file(relativeText));
    work.StatusStrip.drawOpaque(box, x, 0);
}

}  // namespace

void paintPicturesPage(WorkFolder& work, char schemeDigit, unsigned char stripEdited, PicturesPageBitmaps& boxes) {
    takeStatusStrip(work.path(), schemeDigit, stripEdited, work.StatusStrip);
    // Must come before the first drawFile, which loads over StatusStrip and would replace the
    // strip.
    work.StatusStrip.drawOpaque(boxes.statusStrip, 0, 0);
    drawFile(work, kSplashTopBmp, boxes.splashTop);
    // The <= gives six icons, 0 to 5, each 32 pixels right of the last. Icon 5 lands at x 160 and
    // ends at 192, the strip's width.
    for (int icon = 0; icon <= kSignalStrengths; ++icon) {
        drawFile(work, indexedBitmapName(kSignalFolder, icon), boxes.signalStrip, kSignalIconWidth * icon);
    }
    drawFile(work, indexedBitmapName(kAvkonFolder, kBatteryIcon), boxes.battery);
    work.BatteryBmp.drawTransparent(boxes.preview, kBatteryX, 0);
    drawFile(work, indexedBitmapName(kSignalFolder, kNoSignalMaskIcon), boxes.noSignalMask);
}

void paintIconsPage(const WorkFolder& work, IconsPageBitmaps& boxes) {
    for (const MaskedIcon& icon : maskedIcons()) {
        const MaskedPicture masked = remakeIconMask(work.path(), icon);
        // icon.box picks the bitmap in the array and icon.x the place in it.
        masked.picture.drawMasked(boxes[static_cast<std::size_t>(icon.box)], icon.x, 0, masked.mask);
    }
}

}  // namespace glimra
