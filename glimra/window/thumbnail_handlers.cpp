// Thumbnails of the "Картинки" and "Иконки" pages: their painters and page-show handlers.

#include "glimra/core/status_strip.h"
#include "glimra/core/thumbnails.h"
#include "glimra/window/form1.h"
#include "glimra/window/painter_timing.h"
#include "glimra/window/tab_page.h"
#include "platform/qt/bitmap_surface.h"

#include <utility>

namespace glimra {

// Copies each box's surface into a bitmap, lets paintPicturesPage draw them all from the work
// folder, scheme digit and strip-edit state, then shows each bitmap back on its box.
void TForm1::PaintPicturesPage() {
    // While the desktop top is missing the painter keeps running, until the preview has written it.
    if (desktopTopExists(Work.path(), SchemeDigit)) {
        PicturesTimer->disable();
    } else {
        PicturesTimer->enable();
    }
    PicturesTimer->setInterval(kPainterInterval);

    // Each entry pairs a box with the PicturesPageBitmaps member it fills, so one table drives
    // both the copy in and the show out and keeps them in step.
    const std::pair<PaintBox*, platform::Bitmap PicturesPageBitmaps::*> boxes[] = {
        {StatusStripBox, &PicturesPageBitmaps::statusStrip}, {SplashTopBox, &PicturesPageBitmaps::splashTop},
        {SignalStripBox, &PicturesPageBitmaps::signalStrip}, {BatteryBox, &PicturesPageBitmaps::battery},
        {NoSignalMaskBox, &PicturesPageBitmaps::noSignalMask}, {PreviewBox, &PicturesPageBitmaps::preview},
    };
    PicturesPageBitmaps page;
    for (const auto& [box, bitmap] : boxes) page.*bitmap = platform::ui::bitmapOfSurface(*box);
    paintPicturesPage(Work, SchemeDigit, StripEdited, page);
    for (const auto& [box, bitmap] : boxes) platform::ui::showOnSurface(page.*bitmap, *box);
}

// Paints once per arming: the timer is switched off first, so it runs again only after a page
// show, a repaint or a menu-folder load enables it.
void TForm1::PaintIconsPage() {
    IconsTimer->disable();
    IconsTimer->setInterval(kPainterInterval);
    // This order decides which page entry each box's bitmap goes to and comes back from.
    PaintBox* const boxes[kIconBoxCount] = {SmallFoldersBox, LargeFoldersBox, StdIcon136Box, StdIcon138Box,
                                            StdIcon202Box};
    IconsPageBitmaps page;
    for (int box = 0; box < kIconBoxCount; ++box) page[box] = platform::ui::bitmapOfSurface(*boxes[box]);
    paintIconsPage(Work, page);
    for (int box = 0; box < kIconBoxCount; ++box) platform::ui::showOnSurface(page[box], *boxes[box]);
}

// Erasing the boxes first leaves them blank until the re-armed painter draws the page.
void TForm1::PicturesPageShow(QObject*) {
    platform::ui::eraseBoxesWithin(*PicturesPage);
    PicturesTimer->enable();
}

void TForm1::IconsPageShow(QObject*) {
    platform::ui::eraseBoxesWithin(*IconsPage);
    IconsTimer->enable();
}

}  // namespace glimra
