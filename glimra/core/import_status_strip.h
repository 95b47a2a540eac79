#pragma once
// The names of a colour scheme's desktop top and status-strip copy, and the copy remade from the top.

#include "platform/bitmap/bitmap.h"

#include <filesystem>
#include <string>

namespace glimra {

inline constexpr int kStatusStripHeight = 12;

std::string desktopTopName(char schemeDigit);   // "Top1.bmp" for '1'
std::string statusStripName(char schemeDigit);  // "Temp1.bmp" for '1'

// Loads the scheme's desktop top from the folder into `strip`, keeps its top 12 rows and saves them as
// the scheme's status-strip copy. A top that cannot be read leaves `strip` empty and the copy as it
// was. True when the copy was written.
bool writeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, platform::Bitmap& strip);

}  // namespace glimra
