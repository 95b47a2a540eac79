/*
 * Imports a photo as a theme's desktop pictures. It loads the photo as BMP or JPEG, shrinks it to
 * a fixed size, cuts that into a desktop top and a background, saves them, and then remakes the
 * scheme's status strip. writeStatusStrip reads the top back from the folder, so it must come
 * after the top is saved.
 */
#include "glimra/core/picture_import.h"

#include "glimra/core/shrink_picture.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_folder_names.h"
#include "platform/bitmap/jpeg.h"
#include "platform/core/letter_case.h"

#include <string>

namespace glimra {

using platform::Bitmap;

namespace {

constexpr std::string_view kBitmapExtension = ".bmp";
// The background is the shrunk picture's rows below the desktop top.
constexpr int kBackgroundHeight = kShrunkHeight - kDesktopTopHeight;

// From the last "." to the end; empty without a dot.
std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    // "a.b.bmp" gives ".bmp"; "readme" gives an empty string.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

void whitenColumn(Bitmap& picture, int x) {
    for (int y = 0; y < picture.height(); ++y) picture.setPixel(x, y, platform::kWhite);
}

}  // namespace

Bitmap loadImportedPicture(const std::filesystem::path& file) {
    // Only a ".bmp" extension, in any letter case, is loaded as a bitmap; everything else,
    // including no extension, is read as JPEG, and a failed JPEG read gives an empty Bitmap.
    if (platform::sameIgnoringCase(extensionOf(file.filename().string()), kBitmapExtension)) {
        Bitmap picture;
        picture.load(file);
        return picture;
    }
    platform::Expected<Bitmap> picture = platform::readJpegFile(file);
    return picture ? std::move(*picture) : Bitmap();
}

DesktopPictures cutDesktopPictures(const Bitmap& shrunk, bool topStrips, bool bottomStrips) {
    DesktopPictures pictures{Bitmap(kShrunkWidth, kDesktopTopHeight),
                             Bitmap(bottomStrips ? kNarrowBackgroundWidth : kShrunkWidth, kBackgroundHeight)};
    Bitmap& top = pictures.top;
    // The top starts as the shrunk picture's top rows, unchanged.
    top.copyRect(0, 0, shrunk, {0, 0, kShrunkWidth, kDesktopTopHeight});
    if (topStrips) {
        // With top strips but no bottom strips, the top is shifted one column left and its last
        // two columns are whitened; with both, column 0 and the last column are whitened instead.
        if (!bottomStrips) top.copyRect(0, 0, shrunk, {1, 0, kShrunkWidth - 1, kDesktopTopHeight});
        whitenColumn(top, bottomStrips ? 0 : kShrunkWidth - 2);
        whitenColumn(top, kShrunkWidth - 1);
    }
    // The narrow background drops the picture's column 0.
    const int firstColumn = kShrunkWidth - pictures.background.width();
    pictures.background.copyRect(0, 0, shrunk,
                                 {firstColumn, kDesktopTopHeight, pictures.background.width(), kBackgroundHeight});
    return pictures;
}

PictureImportResult importPicture(const std::filesystem::path& file, const std::filesystem::path& folder,
                                  const PictureImportOptions& options, Bitmap& statusStrip) {
    Bitmap picture = loadImportedPicture(file);
    Bitmap shrunk(kShrunkWidth, kShrunkHeight);
    // When ShrinkPicture fails, the import ends before any file is written.
    if (!ShrinkPicture(picture, shrunk)) return PictureImportResult::TooSmall;
    picture.clear();  // the decoded photo can be large; it is not needed any more

    const DesktopPictures pictures = cutDesktopPictures(shrunk, options.topStrips, options.bottomStrips);
    if (options.separatePictures) {
        pictures.top.save(folder / desktopTopName(options.schemeDigit));
    } else {
        // Without separate pictures the same top is saved for all four schemes, Top1.bmp to
        // Top4.bmp.
        for (char digit = '1'; digit <= '4'; ++digit) pictures.top.save(folder / desktopTopName(digit));
    }
    pictures.background.save(folder / kBackBmp);
    // Its result is not looked at; when it succeeds, statusStrip holds the cropped top.
    writeStatusStrip(folder, options.schemeDigit, statusStrip);
    return PictureImportResult::Imported;
}

}  // namespace glimra
