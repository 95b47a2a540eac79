#pragma once
// The picture import: a BMP or JPEG picture of at least 176x200 is shrunk to exactly that size and
// becomes the desktop top (its first 68 rows) and the background (the other 132) of the theme in the
// work folder, with one-pixel white side strips where the options ask for them.

#include "platform/bitmap/bitmap.h"

#include <filesystem>

namespace glimra {

inline constexpr int kShrunkWidth = 176;
inline constexpr int kShrunkHeight = 200;
inline constexpr int kDesktopTopHeight = 68;

// The settings-page check boxes the import reads, and the current colour scheme.
struct PictureImportOptions {
    bool topStrips = false;         // "Сверху": side strips on the desktop top
    bool bottomStrips = false;      // "Снизу": side strips beside the background, which makes it 175 wide
    bool separatePictures = false;  // "Разные картинки для EidPic": one desktop top per colour scheme
    char schemeDigit = '1';
};

// A name whose text from its last "." is ".bmp" in any letter case is read as a bitmap, every other
// name (one without a dot too) as a JPEG file. A file that cannot be read gives the empty picture.
platform::Bitmap loadImportedPicture(const std::filesystem::path& file);

struct DesktopPictures {
    platform::Bitmap top;         // 176 x 68
    platform::Bitmap background;  // 176 x 132, or 175 x 132 with the bottom strips
};

// Cuts the shrunk 176x200 picture. Top strips: white columns 174 and 175 with the picture moved one
// column left, or, with the bottom strips too, white columns 0 and 175 in place. Bottom strips: the
// background drops the picture's column 0.
DesktopPictures cutDesktopPictures(const platform::Bitmap& shrunk, bool topStrips, bool bottomStrips);

enum class PictureImportResult { Imported, TooSmall };

// Reads, shrinks and cuts the picture, then writes into the folder the desktop top (the scheme's own
// file, or all four with the same picture), "Back.bmp" and last the status-strip copy, which
// `statusStrip` then holds. A picture that is too small, or cannot be read, writes nothing. A file
// that cannot be written stays as it was and the import goes on.
PictureImportResult importPicture(const std::filesystem::path& file, const std::filesystem::path& folder,
                                  const PictureImportOptions& options, platform::Bitmap& statusStrip);

}  // namespace glimra
