#include "platform/core/files.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/compression.h"
#include "tools/bmconv/core/mbm_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kMbmFolder = std::filesystem::path(REAL_FIXTURES_DIR) / "mbm";

platform::Bytes readFixture(const std::string& name) {
    platform::Expected<platform::Bytes> bytes = platform::readWholeFile(kMbmFolder / name);
    EXPECT_TRUE(bytes.ok()) << name;
    return bytes.ok() ? *bytes : platform::Bytes{};
}

class RealFile : public ::testing::TestWithParam<std::string> {};

// Files the SDK converter of our generation made: compressing their pixels again must give the very
// stream they hold, which pins the encoder's packet choices. (template.mbm's 24-bit streams split
// literals another way, and tip2.mbm and exit.mbm end with the literal tail of later builds.)
TEST_P(RealFile, CompressingTheStoredPixelsAgainGivesTheStoredStream) {
    const platform::Bytes bytes = readFixture(GetParam());
    const auto contents = bmconv::readMbm(bytes);
    ASSERT_TRUE(contents.ok()) << contents.error().reason;
    for (std::size_t i = 0; i < contents->records.size(); ++i) {
        ASSERT_TRUE(contents->records[i].ok()) << contents->records[i].error().reason;
        const bmconv::StoredRecord& record = *contents->records[i];
        const auto type = static_cast<bmconv::Compression>(record.header.compression);
        if (type == bmconv::Compression::none) continue;
        const std::size_t size = bmconv::strideOf(record.header.bitsPerPixel, record.header.width) *
                                 static_cast<std::size_t>(record.header.height);
        const auto raw = bmconv::decompress(record.data, type, size);
        ASSERT_TRUE(raw.ok()) << raw.error().reason;
        const auto again = bmconv::compressWhenSmaller(*raw, type);
        ASSERT_TRUE(again.has_value()) << "bitmap " << i;
        EXPECT_EQ(*again, bmconv::Bytes(record.data.begin(), record.data.end())) << "bitmap " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RealFile,
                         ::testing::Values("StyleTapLauncherUIQ.mbm", "DemoIcon.mbm", "GuardSVG_16bit.mbm",
                                           "golden/test1_ref.mbm"),
                         test_support::RowName());

}  // namespace
