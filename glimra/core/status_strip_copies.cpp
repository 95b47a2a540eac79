#include "glimra/core/status_strip_copies.h"

#include <string>

namespace glimra {

void writeStatusStripCopies(const std::filesystem::path& workDir, platform::Bitmap& scratch) {
    for (char digit : {'1', '2', '3', '4'}) {
        scratch.load(workDir / (std::string("Top") + digit + ".bmp"));
        if (scratch.empty()) continue;
        scratch.setSize(scratch.width(), kStatusStripHeight);
        scratch.save(workDir / (std::string("Temp") + digit + ".bmp"));
    }
}

}  // namespace glimra
