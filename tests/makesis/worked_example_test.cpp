// The reference's worked example: a one-file package whose every byte is known, stored raw (NC) and
// compressed.

#include "makesis_folder.h"
#include "package_checker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Reads pairs of hex digits into bytes and skips every other character, so the spaced, line-broken
// table below parses. A final digit without its partner is dropped. For example "3D 2C" gives
// 0x3D, 0x2C.
std::vector<std::uint8_t> fromHex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        // Cast to unsigned char first, because passing a negative char to isxdigit is undefined.
        if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        if (++digits == 2) {
            bytes.push_back(static_cast<std::uint8_t>(value));
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

const std::string helloPackage = R"(
3D 2C 1B 0A 12 3A 00 10 19 04 00 10 4E C6 91 A1  78 3F 01 00 01 00 00 00 00 00 00 00 21 00 00 00
C8 00 00 00 09 00 00 00 01 00 00 00 00 00 00 00  64 00 00 00 66 00 00 00 96 00 00 00 00 00 00 00
96 00 00 00 00 00 00 00 96 00 00 00 00 00 00 00  06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00  00 00 12 00 00 00 9E 00 00 00 18 00 00 00 B0 00
00 00 06 00 00 00 D2 00 00 00 06 00 00 00 00 00  00 00 C8 00 00 00 0A 00 00 00 C8 00 00 00 68 00
65 00 6C 00 6C 00 6F 00 2E 00 74 00 78 00 74 00  21 00 3A 00 5C 00 68 00 65 00 6C 00 6C 00 6F 00
2E 00 74 00 78 00 74 00 48 00 65 00 6C 00 6C 00  6F 00 48 65 6C 6C 6F 0A)";

// NC asks for the file to be stored raw. No output is named, so the tests read the result as
// hello.SIS.
const char* const helloDescription = "&EN\r\n#{\"Hello\"},(0x0A1B2C3D),1,0,0,NC\r\n\"hello.txt\"-\"!:\\hello.txt\"\r\n";

TEST(WorkedExample, rawPackageIsByteForByteTheReferenceFixture) {
    MakesisFolder folder;
    folder.write("hello.txt", "Hello\n");
    folder.write("hello.pkg", helloDescription);
    MakesisRun run = folder.run({"hello.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.read("hello.SIS"), fromHex(helloPackage));
}

TEST(WorkedExample, compressedPackageDiffersOnlyWhereTheReferenceSays) {
    MakesisFolder folder;
    folder.write("hello.txt", "Hello\n");
    std::string description = helloDescription;
    // Removing the three characters of ",NC" leaves the same description asking for compression.
    description.erase(description.find(",NC"), 3);
    folder.write("hello.pkg", description);
    MakesisRun run = folder.run({"hello.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::uint8_t> expected = fromHex(helloPackage);
    // The raw image is 0xD8 bytes, so cutting it to 0xD2 drops its last six, as many as the file's
    // content holds. The 14-byte stream pushed below takes their place, and only the four bytes
    // set here differ before it.
    expected.resize(0xD2);
    expected[0x10] = 0x73;
    expected[0x11] = 0x26;
    expected[0x24] = 0x01;
    expected[0x82] = 0x0E;
    for (std::uint8_t byte : fromHex("78 9C F3 48 CD C9 C9 E7 02 00 07 8B 01 FF")) expected.push_back(byte);
    std::vector<std::uint8_t> package = folder.read("hello.SIS");
    EXPECT_EQ(package, expected);

    // The exact image is checked first; inspecting it then shows that the stream inflates back to
    // the six bytes written.
    checker::Package inspected = checker::inspect(package);
    EXPECT_TRUE(inspected.problems.empty()) << checker::dump(inspected, true);
    ASSERT_EQ(inspected.entries.size(), 1u);
    const auto& file = std::get<checker::FileEntry>(inspected.entries[0]);
    EXPECT_EQ(std::string(file.contents[0].begin(), file.contents[0].end()), "Hello\n");
}

}  // namespace
