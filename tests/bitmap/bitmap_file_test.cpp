/*
 * Tests Bitmap's save and load through real files in a temporary folder, and checks with the
 * kernel's read counter that readBmpFile reads no further than the picture its header describes,
 * however large the file or the picture's claimed size.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "platform/bitmap/bitmap.h"
#include "platform/bitmap/bmp.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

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

// The file is written as Back.BMP and asked for in lower case, so load has to match the name
// regardless of case.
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
    // Starting from a picture shows that a failed load clears it rather than keeping the old
    // pixels, both for a missing file and for a damaged one.
    Bitmap loaded = pictureOf({"rg"});
    EXPECT_FALSE(loaded.load(folder.root() / "missing.bmp"));
    EXPECT_TRUE(loaded.empty());
    loaded = pictureOf({"rg"});
    EXPECT_FALSE(loaded.load(folder.root() / "broken.bmp"));
    EXPECT_TRUE(loaded.empty());
}

TEST(BitmapFile, AnEmptyBitmapIsNotSaved) {
    TemporaryFolder folder;
    // The old content shows that a refused save neither truncates nor replaces an existing file.
    const auto old = folder.makeFile("mask.bmp", "old");
    EXPECT_FALSE(Bitmap().save(old));
    EXPECT_EQ(TemporaryFolder::contentOf(old), "old");
}

TEST(BitmapFile, TheReadErrorNamesTheFile) {
    TemporaryFolder folder;
    // A file of only the two signature bytes is rejected, and the error carries its full path.
    const auto file = folder.makeFile("broken.bmp", "BM");
    const auto picture = platform::readBmpFile(file);
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().path, file.string());
    EXPECT_EQ(picture.error().reason, "not a BMP file");
}

// What the process has read from files so far, by the kernel's count.
std::optional<std::uint64_t> bytesReadSoFar() {
    // Where the file cannot be opened the loop ends at once, and nullopt makes the test skip its
    // read check.
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    // Reads name and number pairs, the names ending in a colon, until rchar: comes up.
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    return std::nullopt;
}

// 256 MiB, far beyond the 1 MiB read allowance, so reading the whole file would fail the check.
constexpr std::uint64_t kLargeFileSize = std::uint64_t{256} << 20;
constexpr std::uint64_t kReadAllowance = std::uint64_t{1} << 20;

// The bytes, then nothing (a sparse file, so it costs no disk) up to `size`.
void writeFile(const std::filesystem::path& file, const testing_bmp::Bytes& bytes, std::uint64_t size = 0) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // Growing the file past its bytes adds zeros without writing them.
    if (size > bytes.size()) std::filesystem::resize_file(file, size);
}

testing_bmp::Info sized(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression = 0) {
    testing_bmp::Info fields;
    fields.width = width;
    fields.height = height;
    fields.bits = bits;
    fields.compression = compression;
    return fields;
}

struct FileCase {
    const char* name;
    testing_bmp::Bytes bytes;
    std::uint64_t fileSize;  // 0: just the bytes
    int width;               // 0: no picture
    int height;
};

// A 2x1 24-bit picture: two three-byte pixels and two padding bytes, filling the row out to a
// whole four-byte word.
const testing_bmp::Bytes kRedAndBlue = testing_bmp::bmpFile(sized(2, 1, 24), {}, testing_bmp::hex("FF 00 00 00 00 FF 00 00"));
const testing_bmp::Bytes kTwoColours = testing_bmp::hex("00 00 00 00  FF FF FF 00");

class BmpFiles : public ::testing::TestWithParam<FileCase> {};

// A file is read only as far as the picture its header claims reaches; the claim may be as large as a
// JPEG's.
TEST_P(BmpFiles, AreReadOnlyAsFarAsTheirPictureReaches) {
    TemporaryFolder folder;
    const auto file = folder.root() / "photo.bmp";
    writeFile(file, GetParam().bytes, GetParam().fileSize);
    const std::optional<std::uint64_t> before = bytesReadSoFar();

    const auto picture = platform::readBmpFile(file);

    if (GetParam().width == 0) {
        EXPECT_FALSE(picture.ok());
    } else {
        ASSERT_TRUE(picture.ok()) << picture.error().reason;
        EXPECT_EQ(picture->bitmap.width(), GetParam().width);
        EXPECT_EQ(picture->bitmap.height(), GetParam().height);
    }
    const std::optional<std::uint64_t> after = bytesReadSoFar();
    if (before && after) {
        // The counter covers the whole process, so some slack is allowed, but nowhere near the 256
        // MiB file.
        EXPECT_LT(*after - *before, kReadAllowance);
    }
}

// A file of only zeros must fail without being read through; the 100000-byte gap must be skipped,
// not read; and 6000 x 6000 = 36,000,000 pixels exceed 2^25 = 33,554,432 while the run-length data
// is a single end mark.
INSTANTIATE_TEST_SUITE_P(
    Table, BmpFiles,
    ::testing::Values(
        FileCase{"a_small_picture_at_the_head_of_a_large_file", kRedAndBlue, kLargeFileSize, 2, 1},
        FileCase{"a_large_file_of_nothing", {}, kLargeFileSize, 0, 0},
        FileCase{"a_picture_whose_pixels_lie_far_past_its_header",
                 [] {
                     testing_bmp::Info fields = sized(2, 1, 24);
                     fields.gap = 100000;
                     return testing_bmp::bmpFile(fields, {}, testing_bmp::hex("FF 00 00 00 00 FF 00 00"));
                 }(),
                 0, 2, 1},
        FileCase{"a_6000x6000_run_length_picture_above_2_to_the_25_pixels",
                 testing_bmp::bmpFile(sized(6000, 6000, 8, 1), kTwoColours, testing_bmp::hex("00 01")), 0, 6000, 6000}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
