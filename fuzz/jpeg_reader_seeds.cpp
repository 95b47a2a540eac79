// Seed files for the JPEG reader's fuzz target, made by the tests' libjpeg encoder: one small picture
// as baseline, progressive, greyscale and CMYK.

#include "support/core/jpeg_encoding.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Writes the four seed files into the folder given as the only argument; any other argument count
// prints the usage and exits with 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    // A 20 by 12 picture where every 4 by 4 square with an even x / 4 + y / 4 is painted with a
    // first channel of x * 12 (228 at x = 19) and a third of y * 20 (220 at y = 11), so neither
    // overflows a byte.
    platform::Bitmap picture(20, 12, {255, 0, 255});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x / 4 + y / 4) % 2 == 0) picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 12), 200, static_cast<std::uint8_t>(y * 20)});
    using test_support::JpegKind;
    const std::vector<std::pair<std::string, JpegKind>> kinds = {
        {"baseline", JpegKind::Baseline}, {"progressive", JpegKind::Progressive},
        {"greyscale", JpegKind::Greyscale}, {"cmyk", JpegKind::Cmyk}};
    for (const auto& [name, kind] : kinds) {
        // The baseline seed is encoded with 50 as the third argument and the other three with 95,
        // so the seeds differ in that setting as well as in kind.
        const std::vector<std::uint8_t> bytes = test_support::encodeJpeg(picture, kind, name == "baseline" ? 50 : 95);
        std::ofstream(std::filesystem::path(argv[1]) / (name + ".jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
