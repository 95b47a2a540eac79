#include "glimra/core/status_strip_copies.h"

#include <string>

namespace glimra {
namespace {

constexpr int kStripRows = 12;

// One scheme's strip, by the rule the pictures painter follows.
void writeStripOf(const std::filesystem::path& workDir, char schemeDigit, platform::Bitmap& strip) {
    strip.load(workDir / (std::string("Top") + schemeDigit + ".bmp"));
    if (strip.empty()) return;
    strip.setSize(strip.width(), kStripRows);
    strip.save(workDir / (std::string("Temp") + schemeDigit + ".bmp"));
}

}  // namespace

void writeStatusStripCopies(const std::filesystem::path& workDir, platform::Bitmap& strip) {
    for (char digit : {'1', '2', '3', '4'}) writeStripOf(workDir, digit, strip);
}

}  // namespace glimra
