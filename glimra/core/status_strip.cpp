#include "glimra/core/status_strip.h"

#include "platform/core/files.h"


namespace glimra {

std::string desktopTopName(char schemeDigit) { return std::string("Top") + schemeDigit + ".bmp"; }

std::string statusStripName(char schemeDigit) { return std::string("Temp") + schemeDigit + ".bmp"; }

bool desktopTopExists(const std::filesystem::path& workFolder, char schemeDigit) {
    return platform::fileExists(workFolder / desktopTopName(schemeDigit));
}

bool writeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, platform::Bitmap& strip) {
    if (!strip.load(workFolder / desktopTopName(schemeDigit))) return false;
    strip.setSize(strip.width(), kStatusStripHeight);
    return strip.save(workFolder / statusStripName(schemeDigit));
}

void takeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, unsigned char stripEdited,
                     platform::Bitmap& strip) {
    if (stripEdited == 0) {
        writeStatusStrip(workFolder, schemeDigit, strip);
    } else {
        strip.load(workFolder / statusStripName(schemeDigit));
    }
}

}  // namespace glimra
