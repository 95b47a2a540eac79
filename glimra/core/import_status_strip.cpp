#include "glimra/core/import_status_strip.h"

namespace glimra {

std::string desktopTopName(char schemeDigit) { return std::string("Top") + schemeDigit + ".bmp"; }

std::string statusStripName(char schemeDigit) { return std::string("Temp") + schemeDigit + ".bmp"; }

void writeStatusStripCopy(const std::filesystem::path& folder, char schemeDigit, platform::Bitmap& statusStrip) {
    statusStrip.load(folder / desktopTopName(schemeDigit));
    if (statusStrip.empty()) return;
    statusStrip.setSize(statusStrip.width(), kStatusStripHeight);
    statusStrip.save(folder / statusStripName(schemeDigit));
}

}  // namespace glimra
