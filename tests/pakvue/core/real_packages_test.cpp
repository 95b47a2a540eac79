// Packages made by other people's tools open without a report and give the copies their records say.

#include "open_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using open_fixture::contentOf;
using open_fixture::Opened;
using open_fixture::OpenTest;

// The folder of packages made by other tools, set at build time.
const fs::path kRealPackages = fs::path(REAL_FIXTURES_DIR) / "sis";

// Copies the file's text byte by byte into the form open takes.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::string content = contentOf(file);
    return std::vector<std::uint8_t>(content.begin(), content.end());
}

// Every .sis here must open with no report, no stop and a non-empty list. A copy's key is the text
// after the last backslash or colon, the whole text when it has neither, and its size must match
// the record's inflated length. At least four packages have to be found.
TEST_F(OpenTest, everyRealPackageOpensWithoutAReportAndCopiesHaveTheirRecordsInflatedLength) {
    std::size_t packages = 0;
    for (const auto& entry : fs::directory_iterator(kRealPackages)) {
        if (entry.path().extension() != ".sis") continue;
        ++packages;
        SCOPED_TRACE(entry.path().filename().string());
        const auto package = bytesOf(entry.path());
        Opened opened = open(package);
        ASSERT_FALSE(opened.wrongFormat);
        EXPECT_TRUE(opened.reports.empty()) << opened.status();
        EXPECT_FALSE(opened.stop.has_value());
        EXPECT_FALSE(opened.list.empty());
        auto contents = pakvue::readPackage(package);
        for (const auto& file : contents->files) {
            const std::string name = file.listText.substr(file.listText.find_last_of("\\:") + 1);
            ASSERT_EQ(opened.copies.count(name), 1u) << name;
            EXPECT_EQ(opened.copies.at(name).size(), file.inflatedLength) << name;
        }
    }
    EXPECT_GE(packages, 4u);
}

// test.sis shows its uid padded to eight digits and its minor version unpadded; test2.sis shows
// its two files in reverse order.
TEST_F(OpenTest, realPackagesCopiesEqualTheFilesTheyWereMadeFrom) {
    Opened opened = open(bytesOf(kRealPackages / "test.sis"));
    EXPECT_EQ(opened.header.uid, "0000007B");
    EXPECT_EQ(opened.header.majorVersion, "45");
    EXPECT_EQ(opened.header.minorVersion, "16675");
    EXPECT_EQ(opened.header.name, "test");
    EXPECT_EQ(opened.list, std::vector<std::string>{"!:\\test.txt"});
    EXPECT_EQ(opened.copies.at("test.txt"), contentOf(kRealPackages / "test.txt"));

    opened = open(bytesOf(kRealPackages / "test2.sis"));
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\b.bin", "!:\\c.bin"}));
    EXPECT_EQ(opened.copies.at("b.bin"), contentOf(kRealPackages / "a" / "b.bin"));
    EXPECT_EQ(opened.copies.at("c.bin"), contentOf(kRealPackages / "a" / "c.bin"));
}

}  // namespace
