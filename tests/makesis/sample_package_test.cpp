// The sample package bundled for a first look at the inspector, as the build compiled it.

#include "package_checker.h"
#include "support/core/file_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(SamplePackage, holdsOneCleanRecordOfEveryKindItShows) {
    std::vector<std::uint8_t> bytes = test_support::bytesOf(SAMPLE_PACKAGE);
    checker::Package package = checker::inspect(bytes);
    ASSERT_TRUE(package.problems.empty()) << checker::dump(package, true);
    EXPECT_EQ(package.names, std::vector<std::u16string>{u"Sample"});
    std::vector<std::uint32_t> fileTypes;
    for (const auto& entry : package.entries) fileTypes.push_back(std::get<checker::FileEntry>(entry).fileType);
    EXPECT_EQ(fileTypes, (std::vector<std::uint32_t>{4, 3, 0, 0, 1}));  // stored last line first
    EXPECT_EQ(std::get<checker::FileEntry>(package.entries[2]).destination, u"!:\\system\\apps\\sample\\data\\levels.ini");
}

}  // namespace
