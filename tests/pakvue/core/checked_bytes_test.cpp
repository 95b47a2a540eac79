// A package read from its file gives exactly what the same bytes in memory give, also for fields and
// ranges that straddle the reader's blocks, and nothing beyond the file's end.

#include "pakvue/core/checked_bytes.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileBackedBytes : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(11);
        bytes.resize(3 * 64 * 1024 + 77);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        path = folder_.root() / "checked-bytes";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { ::close(fd); }

    test_support::TemporaryFolder folder_;
    std::vector<std::uint8_t> bytes;
    fs::path path;
    int fd = -1;
};

TEST_F(FileBackedBytes, readsWhatMemoryHoldsAcrossBlocksAndRefusesBeyondTheEnd) {
    const pakvue::CheckedBytes memory(bytes);
    const pakvue::CheckedBytes file(fd, bytes.size());
    std::vector<std::uint64_t> offsets = {0, 1, bytes.size() - 4, bytes.size() - 2, bytes.size() - 1, bytes.size(),
                                          bytes.size() + 1};
    for (std::uint64_t boundary : {64 * 1024, 128 * 1024, 192 * 1024})
        for (std::uint64_t at = boundary - 5; at <= boundary + 1; ++at) offsets.push_back(at);
    for (std::uint64_t at : offsets) {
        SCOPED_TRACE(at);
        EXPECT_EQ(file.u16(at), memory.u16(at));
        EXPECT_EQ(file.u32(at), memory.u32(at));
        const auto fromMemory = memory.range(at, 300);
        const auto fromFile = file.range(at, 300);
        ASSERT_EQ(fromFile.has_value(), fromMemory.has_value());
        if (fromFile) {
            EXPECT_TRUE(std::equal(fromFile->begin(), fromFile->end(), fromMemory->begin(), fromMemory->end()));
        }
    }
    // Blocks read in turns far apart (records, then the names they point to) still give the right bytes.
    for (std::uint64_t at = 0; at + 4 <= bytes.size(); at += 40961) EXPECT_EQ(file.u32(at), memory.u32(at));
}

TEST_F(FileBackedBytes, aFileCutShortMeanwhileGivesLessInsteadOfWhatWasNeverThere) {
    const pakvue::CheckedBytes file(fd, bytes.size());
    ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
    std::vector<std::uint8_t> buffer;
    EXPECT_EQ(file.data(900, 5000, buffer).size(), 100u);
    EXPECT_FALSE(file.u32(bytes.size() - 4).has_value());
    EXPECT_FALSE(file.range(2000, 10).has_value());
}

}  // namespace
