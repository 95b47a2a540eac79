#include "bitmap/pixel_art.h"
#include "platform/bitmap/bitmap.h"
#include "platform/bitmap/bmp.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using testing_pixels::pictureOf;

TEST(BitmapFile, SavesAndLoadsBackTheSamePixels) {
    TemporaryFolder folder;
    const Bitmap picture = pictureOf({"rgbo", "cmwk", "kkkw"});
    ASSERT_TRUE(picture.save(folder.root() / "Top1.bmp"));
    Bitmap loaded;
    ASSERT_TRUE(loaded.load(folder.root() / "Top1.bmp"));
    EXPECT_EQ(loaded, picture);
}

TEST(BitmapFile, FindsTheFileWhenOnlyTheCaseDiffers) {
    TemporaryFolder folder;
    ASSERT_TRUE(pictureOf({"rg"}).save(folder.root() / "Back.BMP"));
    Bitmap loaded;
    EXPECT_TRUE(loaded.load(folder.root() / "back.bmp"));
    EXPECT_EQ(loaded, pictureOf({"rg"}));
}

TEST(BitmapFile, AFailedLoadLeavesTheBitmapEmpty) {
    TemporaryFolder folder;
    folder.makeFile("broken.bmp", "BM not a picture");
    Bitmap loaded = pictureOf({"rg"});
    EXPECT_FALSE(loaded.load(folder.root() / "missing.bmp"));
    EXPECT_TRUE(loaded.empty());
    loaded = pictureOf({"rg"});
    EXPECT_FALSE(loaded.load(folder.root() / "broken.bmp"));
    EXPECT_TRUE(loaded.empty());
}

TEST(BitmapFile, AnEmptyBitmapIsNotSaved) {
    TemporaryFolder folder;
    const auto old = folder.makeFile("mask.bmp", "old");
    EXPECT_FALSE(Bitmap().save(old));
    EXPECT_EQ(TemporaryFolder::contentOf(old), "old");
}

TEST(BitmapFile, TheReadErrorNamesTheFile) {
    TemporaryFolder folder;
    const auto file = folder.makeFile("broken.bmp", "BM");
    const auto picture = platform::readBmpFile(file);
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().path, file.string());
    EXPECT_EQ(picture.error().reason, "not a BMP file");
}

}  // namespace
