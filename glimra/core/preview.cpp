/*
 * Paints the phone preview from the work folder's files and steps its status-bar animation.
 * paintPreview draws the desktop top, the battery, the soft-key bar and background with their side
 * lines, the signal icon and the desktop top's line, in that order. It also loads BatteryBmp and
 * NoSignalMask, which every later animateStatusBar tick draws without reloading them, so a paint
 * has to come before the first tick. Each tick redraws the whole desktop top first, which wipes
 * the previous tick's bars and icon, then lays ChargeStrip and the frame's signal icon over it.
 * WorkBmp and TmpBmp serve only as scratch between these steps.
 */
#include "glimra/core/preview.h"

#include "glimra/core/status_strip.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"


namespace glimra {
namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Rgb;

constexpr int kSoftKeyBarTop = 200;
constexpr int kSideLinesEnd = 200;  // the lines end before this row, where the background's last row lies
constexpr int kSignalX = 1;

// The battery's charge area: its columns 11 to 38, rows 4 to 8, at column 132 + c of the preview.
constexpr int kChargeColumns = 28;
constexpr int kChargeRows = 5;
constexpr int kChargeTop = 4;
constexpr int kChargeEndInBattery = 39;
constexpr int kChargeX = 143;
// Frame n (1 to 7) fills the rightmost 4n charge columns, so frame 7 fills all 28.
constexpr int kChargeColumnsPerFrame = 4;
constexpr unsigned char kFrameCount = 8;
constexpr unsigned char kNoSignalFrame = 7;

void drawVerticalLine(Bitmap& screen, int x, int fromRow, int endRow, Rgb colour) {
    screen.fillRect({x, fromRow, 1, endRow - fromRow}, colour);
}

// The signal icon of a frame: 0 is the no-signal icon, 1 to 5 a strength, anything else none.
// `frameOfPaint`: the painter's frame 0 (before the first tick) shows no signal, a tick's frame 0 none.
int signalIconOfFrame(unsigned char frame, bool frameOfPaint) {
    if (frame >= 1 && frame <= 5) return frame;
    if (frame == kNoSignalFrame || (frame == 0 && frameOfPaint)) return 0;
    // Frame 6, and frame 0 of a tick, draw no icon. The tick has just redrawn the desktop top, so
    // the previous icon is already gone.
    return -1;
}

// The no-signal icon is drawn through NoSignalMask (an empty mask leaves its place untouched), the
// strengths transparent.
void drawSignalIcon(const WorkFolder& work, int icon, Bitmap& scratch, Bitmap& screen) {
    if (icon < 0) return;
    scratch.load(work.file(indexedBitmapName(kSignalFolder, icon)));
    if (icon == 0) {
        scratch.drawMasked(screen, kSignalX, 0, work.NoSignalMask);
    } else {
        scratch.drawTransparent(screen, kSignalX, 0);
    }
}

// The side lines run from row 69 to row 199. With bottom strips the white line takes column 0 and
// the background starts at column 1. Without them the background's column 0 is dropped in memory,
// and columns 174 and 175 get lines. Column 175 ends up white either way because it is drawn last.
void drawBackground(Bitmap& background, bool bottomStrips, Bitmap& screen) {
    if (bottomStrips) {
        drawVerticalLine(screen, 0, kBackgroundTop, kSideLinesEnd, kSideLineColour);
        background.drawOpaque(screen, 1, kBackgroundTop);
    } else {
        // Shifted one column to the left in memory and cut to the narrow width; the file is unchanged.
        background.copyRect(0, 0, background, {1, 0, background.width() - 1, background.height()});
        background.setSize(kNarrowBackgroundWidth, background.height());
        background.drawOpaque(screen, 0, kBackgroundTop);
        drawVerticalLine(screen, kPreviewWidth - 2, kBackgroundTop, kSideLinesEnd, kSideLineColour);
    }
    drawVerticalLine(screen, kPreviewWidth - 1, kBackgroundTop, kSideLinesEnd, kSideLineColour);
}

}  // namespace

// Any digit other than '2' to '4' gets scheme '1''s colour.
Rgb softKeyBarColour(char schemeDigit) {
    switch (schemeDigit) {
        case '2': return {32, 191, 68};
        case '3': return {145, 146, 191};
        case '4': return {123, 121, 132};
        default: return {172, 162, 191};
    }
}

PreviewCanvasColours paintPreview(WorkFolder& work, const PreviewOptions& options, unsigned char animFrame,
                                  const PreviewPaintSteps& steps, Bitmap& screen) {
    const Rgb barColour = softKeyBarColour(options.schemeDigit);
    // The brush stays the bar colour, and the pen is changed below only by what actually gets
    // drawn.
    PreviewCanvasColours canvas{barColour, barColour};
    const fs::path desktopTop = work.path() / desktopTopName(options.schemeDigit);

    // This is loaded first because the no-signal icon drawn below goes through this mask.
    work.NoSignalMask.load(work.file(indexedBitmapName(kSignalFolder, kNoSignalMaskIcon)));
    if (!platform::fileExists(desktopTop) && steps.writePlaceholderDesktopTop) steps.writePlaceholderDesktopTop();
    work.WorkBmp.load(desktopTop);
    work.WorkBmp.drawOpaque(screen, 0, 0);
    const fs::path backgroundFile = work.path() / kBackBmp;
    // WorkBmp now holds the background for drawBackground, which narrows it in memory.
    // drawSignalIcon reloads WorkBmp afterwards, so the narrowing does not matter there.
    work.WorkBmp.load(backgroundFile);
    work.BatteryBmp.load(work.file(indexedBitmapName(kAvkonFolder, kBatteryIcon)));
    work.BatteryBmp.drawTransparent(screen, kBatteryX, 0);

    // Without Back.bmp the bar, the labels and the side lines are all skipped, and the pen stays
    // the bar colour.
    if (platform::fileExists(backgroundFile)) {
        screen.fillRect({0, kSoftKeyBarTop, kPreviewWidth, kPreviewHeight - kSoftKeyBarTop}, barColour);
        if (steps.writeSoftKeyLabels) steps.writeSoftKeyLabels(screen, barColour);
        canvas.pen = kSideLineColour;
        drawBackground(work.WorkBmp, options.bottomStrips, screen);
    }

    drawSignalIcon(work, signalIconOfFrame(animFrame, true), work.WorkBmp, screen);

    // This is checked again because the placeholder step may have just written the file.
    if (platform::fileExists(desktopTop)) {
        canvas.pen = kDesktopTopLineColour;
        screen.fillRect({0, kDesktopTopLineRow, kPreviewWidth, 1}, kDesktopTopLineColour);
    }
    return canvas;
}

bool animateStatusBar(WorkFolder& work, char schemeDigit, unsigned char& animFrame, Bitmap& screen) {
    const fs::path desktopTop = work.path() / desktopTopName(schemeDigit);
    // In this case animFrame is left unchanged.
    if (!platform::fileExists(desktopTop)) return false;
    unsigned char frame = animFrame;

    work.TmpBmp.load(work.file(indexedBitmapName(kAvkonFolder, kBatteryIcon)));
    // For example, frame 3 copies battery columns 27..38 of rows 4..8 into ChargeStrip columns
    // 16..27. The columns to the left keep what frame 0 put there.
    if (frame >= 1 && frame <= kNoSignalFrame) {
        const int columns = kChargeColumnsPerFrame * frame;
        work.ChargeStrip.copyRect(kChargeColumns - columns, 0, work.TmpBmp,
                                  {kChargeEndInBattery - columns, kChargeTop, columns, kChargeRows});
    }
    // TmpBmp is reloaded only after the copy above, which needs the battery in it. The frame 0
    // copy below needs the desktop top in it instead.
    work.TmpBmp.load(desktopTop);
    work.TmpBmp.drawOpaque(screen, 0, 0);
    work.BatteryBmp.drawTransparent(screen, kBatteryX, 0);
    // Frame 8 wraps to 0. ChargeStrip then takes the desktop top's own pixels at the charge area,
    // which cover the bars the battery drew there.
    if (frame == 0 || frame == kFrameCount) {
        frame = 0;
        work.ChargeStrip.copyRect(0, 0, work.TmpBmp, {kChargeX, kChargeTop, kChargeColumns, kChargeRows});
    }
    work.ChargeStrip.drawOpaque(screen, kChargeX, kChargeTop);
    drawSignalIcon(work, signalIconOfFrame(frame, false), work.TmpBmp, screen);
    // After frame 7 this stores 8, which the next tick turns into frame 0 and then stores 1, so
    // each cycle is eight ticks long.
    animFrame = static_cast<unsigned char>(frame + 1);
    return true;
}

}  // namespace glimra
