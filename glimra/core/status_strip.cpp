/*
 * Names the per-scheme desktop top and status strip files, and keeps the strip Temp<n>.bmp in step
 * with its desktop top.
 */
#include "glimra/core/status_strip.h"

#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"

#include <utility>

namespace glimra {

std::string desktopTopName(char schemeDigit) { return std::string("Top") + schemeDigit + ".bmp"; }

std::string statusStripName(char schemeDigit) { return std::string("Temp") + schemeDigit + ".bmp"; }

bool desktopTopExists(const std::filesystem::path& workFolder, char schemeDigit) {
    return platform::fileExists(workFolder / desktopTopName(schemeDigit));
}

bool writeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, platform::Bitmap& strip) {
    platform::Expected<platform::BmpPicture> top = platform::readBmpFile(workFolder / desktopTopName(schemeDigit));
    if (!top) {
        strip.clear();
        return false;
    }
    // The desktop top's pixels move into strip, and the height cut then keeps only rows 0..11 at
    // full width.
    strip = std::move(top->bitmap);
    strip.setSize(strip.width(), kStatusStripHeight);
    // The strip is encoded in the format the desktop top was read in. The result is true when the
    // atomic write reports no failure.
    return !platform::writeFileAtomic(workFolder / statusStripName(schemeDigit), platform::encodeBmp(strip, top->format));
}

void takeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, unsigned char stripEdited,
                     platform::Bitmap& strip) {
    // With 0, the strip is rebuilt from the desktop top on every call, which overwrites
    // Temp<n>.bmp. Any other value keeps the user's edits, because the file is only read.
    if (stripEdited == 0) {
        writeStatusStrip(workFolder, schemeDigit, strip);
    } else {
        strip.load(workFolder / statusStripName(schemeDigit));
    }
}

}  // namespace glimra
