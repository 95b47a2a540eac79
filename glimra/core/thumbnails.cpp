#include "glimra/core/thumbnails.h"

#include "glimra/core/preview.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"

namespace glimra {
namespace {

void drawFile(const std::filesystem::path& file, platform::Bitmap& box, int x = 0) {
    StatusStrip.load(file);
    StatusStrip.drawOpaque(box, x, 0);
}

}  // namespace

void paintPicturesPage(const std::filesystem::path& workFolder, char schemeDigit, unsigned char stripEdited,
                       PicturesPageBitmaps& boxes) {
    takeStatusStrip(workFolder, schemeDigit, stripEdited, StatusStrip);
    StatusStrip.drawOpaque(boxes.statusStrip, 0, 0);
    drawFile(workFolder / kSplashTopBmp, boxes.splashTop);
    for (int icon = 0; icon <= kSignalStrengths; ++icon) {
        drawFile(fileIn(workFolder, indexedBitmapName(kSignalFolder, icon)), boxes.signalStrip,
                 kSignalIconWidth * icon);
    }
    drawFile(fileIn(workFolder, indexedBitmapName(kAvkonFolder, kBatteryIcon)), boxes.battery);
    BatteryBmp.drawTransparent(boxes.preview, kBatteryX, 0);
    drawFile(fileIn(workFolder, indexedBitmapName(kSignalFolder, kNoSignalMaskIcon)), boxes.noSignalMask);
}

void paintIconsPage(const std::filesystem::path& workFolder, IconsPageBitmaps& boxes) {
    for (const MaskedIcon& icon : maskedIcons()) {
        const MaskedPicture masked = remakeIconMask(workFolder, icon);
        masked.picture.drawMasked(boxes[static_cast<std::size_t>(icon.box)], icon.x, 0, masked.mask);
    }
}

}  // namespace glimra
