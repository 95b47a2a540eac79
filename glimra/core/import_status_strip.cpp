/*
 * Names a scheme's desktop-top and status-strip files by its digit, and makes the strip by
 * cropping the loaded top to at most 12 rows and saving it.
 */
#include "glimra/core/import_status_strip.h"

#include <algorithm>

namespace glimra {

std::string desktopTopName(char schemeDigit) { return std::string("Top") + schemeDigit + ".bmp"; }

std::string statusStripName(char schemeDigit) { return std::string("Temp") + schemeDigit + ".bmp"; }

bool writeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, platform::Bitmap& strip) {
    if (!strip.load(workFolder / desktopTopName(schemeDigit))) return false;
    // A top shorter than 12 rows keeps its own height; a 72-row top becomes 12 rows.
    strip.setSize(strip.width(), std::min(strip.height(), kStatusStripHeight));
    return strip.save(workFolder / statusStripName(schemeDigit));
}

}  // namespace glimra
