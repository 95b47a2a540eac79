#include "glimra/core/status_strip.h"

namespace glimra {

std::string desktopTopName(char schemeDigit) { return std::string("Top") + schemeDigit + ".bmp"; }

std::string statusStripName(char schemeDigit) { return std::string("Temp") + schemeDigit + ".bmp"; }

}  // namespace glimra
