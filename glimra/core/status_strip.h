#pragma once
// A colour scheme's desktop top Top<n>.bmp and its status strip Temp<n>.bmp: the strip is the top 12
// rows of the desktop top, kept beside it so that it can be edited by itself.

#include "platform/bitmap/bitmap.h"

#include <filesystem>
#include <string>

namespace glimra {

inline constexpr int kStatusStripHeight = 12;

std::string desktopTopName(char schemeDigit);   // "Top1.bmp" for '1'
std::string statusStripName(char schemeDigit);  // "Temp1.bmp" for '1'

bool desktopTopExists(const std::filesystem::path& workFolder, char schemeDigit);

// Loads Top<n>.bmp of the folder into `strip`, cuts it to its top 12 rows (width unchanged) and saves
// it as Temp<n>.bmp in the desktop top's pixel format (an 8-bit top gives an 8-bit strip with its colour
// table). A desktop top that cannot be read leaves `strip` empty and Temp<n>.bmp as it was.
// True when Temp<n>.bmp was written.
bool writeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, platform::Bitmap& strip);

// The strip the pictures page shows: with `stripEdited` 0 it follows the desktop top (writeStatusStrip);
// otherwise the user is editing Temp<n>.bmp by itself, and it is only read.
void takeStatusStrip(const std::filesystem::path& workFolder, char schemeDigit, unsigned char stripEdited,
                     platform::Bitmap& strip);

}  // namespace glimra
