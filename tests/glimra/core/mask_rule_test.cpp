// The mask rule on picture files.

#include "glimra/core/mask_rule.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace glimra_test;
using platform::Bitmap;
using platform::Rgb;

using MaskRule = WorkFolderTest;

// Only (0,0), (2,1) and (3,2) have the corner's exact colour. Pixel (1,1) differs by one blue step
// and must stay black, so the rule matches colours exactly, not approximately.
TEST_F(MaskRule, EveryPixelOfTheCornerColourTurnsWhiteInsideToo) {
    const Rgb corner{200, 40, 40};
    const Rgb other{40, 40, 200};
    Bitmap picture(4, 3, other);
    picture.setPixel(0, 0, corner);
    picture.setPixel(2, 1, corner);
    picture.setPixel(3, 2, corner);
    picture.setPixel(1, 1, Rgb{200, 40, 41});
    picture.save(work("picture.bmp"));

    glimra::remakeMask(work("picture.bmp"), work("mask.bmp"));

    Bitmap expected(4, 3, platform::kBlack);
    for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {3, 2}}) expected.setPixel(x, y, platform::kWhite);
    EXPECT_EQ(loaded(work("mask.bmp")), expected);
}

// A picture that cannot be read leaves the existing mask file byte for byte as it was.
TEST_F(MaskRule, AMissingPictureLeavesTheOldMask) {
    std::ofstream(work("mask.bmp"), std::ios::binary) << "old mask";
    glimra::remakeMask(work("missing.bmp"), work("mask.bmp"));
    EXPECT_EQ(fileText(work("mask.bmp")), "old mask");
}

}  // namespace
