#pragma once
// The status-strip copies "Temp1.bmp" .. "Temp4.bmp" of every colour scheme at once, as a loaded
// EidPic.mbm brings new desktop tops for all of them.

#include "platform/bitmap/bitmap.h"

#include <filesystem>

namespace glimra {

// For every scheme n, loads Top<n>.bmp of the work folder into `strip`, cuts it to its top 12 rows
// (width unchanged) and saves it as Temp<n>.bmp. A desktop top that cannot be read leaves its
// Temp<n>.bmp as it was. `strip` holds the last picture afterwards.
void writeStatusStripCopies(const std::filesystem::path& workDir, platform::Bitmap& strip);

}  // namespace glimra
