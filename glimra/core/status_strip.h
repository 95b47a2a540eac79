#pragma once
// A colour scheme's desktop top Top<n>.bmp and its status strip Temp<n>.bmp: the strip is the top 12
// rows of the desktop top, kept beside it so that it can be edited by itself.

#include <string>

namespace glimra {

inline constexpr int kStatusStripHeight = 12;

std::string desktopTopName(char schemeDigit);   // "Top1.bmp" for '1'
std::string statusStripName(char schemeDigit);  // "Temp1.bmp" for '1'

}  // namespace glimra
