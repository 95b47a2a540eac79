#pragma once
// The status-strip copies "Temp1.bmp" .. "Temp4.bmp": the top rows of the desktop tops "Top1.bmp" ..
// "Top4.bmp", one per colour scheme.

#include "platform/bitmap/bitmap.h"

#include <filesystem>

namespace glimra {

inline constexpr int kStatusStripHeight = 12;

// For every scheme, loads Top<n>.bmp of the work folder into `scratch`, cuts it to its top rows (width
// unchanged) and saves it as Temp<n>.bmp. A desktop top that cannot be read leaves its Temp<n>.bmp as
// it was. `scratch` holds the last picture afterwards.
void writeStatusStripCopies(const std::filesystem::path& workDir, platform::Bitmap& scratch);

}  // namespace glimra
