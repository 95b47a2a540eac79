// The command line and the descriptions our two programs write: output naming and placement, letter
// case and backslashes in names, the search folder, UTF-16 descriptions, progress and -v output.

#include "makesis_folder.h"
#include "package_checker.h"
#include "support/core/long_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A minimal description with CRLF line ends: a header line with one name and UID 0x10203040, then
// one line copying item.txt to "!:\item.txt".
const std::string simple = "#{\"Simple\"},(0x10203040),1,0,0\r\n\"item.txt\"-\"!:\\item.txt\"\r\n";

// Writes the byte order mark for the chosen order, then each UTF-16 unit as two bytes. For
// example, '#' (0x0023) becomes 23 00 little-endian or 00 23 big-endian.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// at and std::get throw when the index is past the end or the entry is not a file record, so a
// wrong package fails the test rather than yielding a value.
std::u16string destinationOf(const checker::Package& package, std::size_t index) {
    return std::get<checker::FileEntry>(package.entries.at(index)).destination;
}

// The output takes the description's stem with ".SIS" and lands in the description's own folder,
// not the current one. On success stderr must stay empty.
TEST(Output, goesBesideTheDescriptionNamedAfterItWithSis) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("sub/app.pkg", simple);
    MakesisRun run = folder.run({"sub/app.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"item.txt", "sub", "sub/app.SIS", "sub/app.pkg"}));
    EXPECT_NE(run.out.find("Processing sub/app.pkg..."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Created sub/app.SIS"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// The existing "pakvue.sis" is overwritten in place. The listing must not gain a second
// "pakvue.SIS", and the file must now hold a package the checker accepts rather than the old text.
TEST(Output, replacesAPackageWhoseNameDiffersOnlyInCase) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("pakvue.pkg", simple);
    folder.write("pakvue.sis", "an earlier package");
    ASSERT_EQ(folder.run({"pakvue.pkg"}).exitCode, 0);
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"item.txt", "pakvue.pkg", "pakvue.sis"}));
    EXPECT_TRUE(checker::inspect(folder.read("pakvue.sis")).problems.empty());
}

TEST(Output, takesTheNameGivenAfterTheDescription) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("app.pkg", simple);
    // Creates the "out" folder beforehand; the next test shows that a missing output folder makes
    // the run fail.
    folder.write("out/.keep", "");
    ASSERT_EQ(folder.run({"app.pkg", "out/Built.sis"}).exitCode, 0);
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"app.pkg", "item.txt", "out", "out/.keep", "out/Built.sis"}));
}

TEST(Output, thatCannotBeWrittenFailsWithoutAFile) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("app.pkg", simple);
    // The output's folder does not exist. The run must fail with a message and leave the listing
    // unchanged, so no partial or temporary file remains either.
    MakesisRun run = folder.run({"app.pkg", "missing/app.sis"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("cannot write the package"), std::string::npos) << run.err;
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"app.pkg", "item.txt"}));
}

// The temporary file beside the package must not make a name the file system takes too long.
class OutputNamed : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OutputNamed, asLongAsTheFileSystemTakesIsWritten) {
    // The listing must hold exactly the long name beside the two inputs, so nothing else made
    // beside the package may remain.
    const std::string name = test_support::cyrillicName(GetParam(), ".sis");
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("app.pkg", simple);
    MakesisRun run = folder.run({"app.pkg", name});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"app.pkg", "item.txt", name}));
    EXPECT_TRUE(checker::inspect(folder.read(name)).problems.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, OutputNamed, ::testing::Values(246, 255));

TEST(Sources, areFoundWithBackslashesAndWhateverTheLetterCase) {
    MakesisFolder folder;
    folder.write("Data/Sub/Item.TXT", "x");
    folder.write("app.pkg", "#{\"A\"},(1),1,0,0\n\"data\\SUB\\item.txt\"-\"!:\\item.txt\"\n");
    // The description is named in capitals, and its source path uses backslashes and other letter
    // cases than the files on disk. Both must still be found, and the output is read back as
    // "app.SIS".
    MakesisRun run = folder.run({"APP.PKG"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checker::Package package = checker::inspect(folder.read("app.SIS"));
    // The source is stored as written in the line, not as the path that was actually opened.
    EXPECT_EQ(std::get<checker::FileEntry>(package.entries.at(0)).source, u"data\\SUB\\item.txt");
}

TEST(Sources, lookInTheSearchFolderFirstThenInTheCurrentFolder) {
    MakesisFolder folder;
    folder.write("item.txt", "from the current folder");
    folder.write("other.txt", "only in the current folder");
    folder.write("search/item.txt", "from the search folder");
    folder.write("app.pkg", "#{\"A\"},(1),1,0,0,NC\n\"item.txt\"-\"!:\\a\"\n\"other.txt\"-\"!:\\b\"\n");
    // "-d search" names the search folder. item.txt exists in both places, other.txt only in the
    // current folder.
    ASSERT_EQ(folder.run({"-d", "search", "app.pkg"}).exitCode, 0);
    checker::Package package = checker::inspect(folder.read("app.SIS"));
    auto contentOf = [&](std::size_t index) {
        const auto& data = std::get<checker::FileEntry>(package.entries.at(index)).contents.at(0);
        return std::string(data.begin(), data.end());
    };
    // Records come back in reverse line order, so entry 1 belongs to item.txt and entry 0 to
    // other.txt.
    EXPECT_EQ(contentOf(1), "from the search folder");
    EXPECT_EQ(contentOf(0), "only in the current folder");
}

TEST(Description, inUtf16OfEitherByteOrderGivesTheSamePackage) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    std::u16string text = u"#{\"Тема\"},(0x10203040),1,0,0\r\n\"item.txt\"-\"!:\\Тема.txt\"\r\n";
    folder.write("little.pkg", utf16(text, false));
    folder.write("big.pkg", utf16(text, true));
    folder.write("plain.pkg", "#{\"Тема\"},(0x10203040),1,0,0\r\n\"item.txt\"-\"!:\\Тема.txt\"\r\n");
    // All three descriptions must compile to byte-identical packages, so UTF-16 of either byte
    // order is read exactly like the plain 8-bit text.
    for (const char* name : {"little.pkg", "big.pkg", "plain.pkg"}) ASSERT_EQ(folder.run({name}).exitCode, 0) << name;
    EXPECT_EQ(folder.read("little.SIS"), folder.read("plain.SIS"));
    EXPECT_EQ(folder.read("big.SIS"), folder.read("plain.SIS"));
    checker::Package package = checker::inspect(folder.read("plain.SIS"));
    EXPECT_EQ(package.names, std::vector<std::u16string>{u"Тема"});
    EXPECT_EQ(destinationOf(package, 0), u"!:\\Тема.txt");
}

// Compiles a description in the form another tool writes. It has comment lines, a language line, a
// decimal UID, a requisite line, and a file with an empty destination and option codes.
TEST(Description, ofTheThemeBuilderCompiles) {
    MakesisFolder folder;
    folder.write("Hello.txt", "Theme created with:\r\nProgram: Glimra\r\n");
    folder.write("restorez_Avkon.exe", "restore");
    folder.write("Avkon.mbm", "bitmaps");
    folder.write("kde.gdr", "font");
    folder.write("Theme1.pkg",
                 ";Themes for Siemens SX1!!!\r\n;-=Vessik=-\r\n;E-mail: someone@example.org\r\n\r\n&RU\r\n\r\n"
                 "#{\"Моя тема\"},(01000000),2,2,1\r\n(0x101F6F88), 0, 0, 0, {\"Series60ProduktID\"}\r\n\r\n"
                 "\"Hello.txt\"-\"\",FT,TA\r\n\r\n"
                 "\"restorez_Avkon.exe\"-\"c:\\system\\apps\\theme\\restorez_Avkon.exe\",FR,RR,RW\r\n\r\n"
                 "\"Avkon.mbm\"-\"c:\\system\\data\\Avkon.mbm\"\r\n\r\n"
                 "\"kde.gdr\"-\"c:\\system\\fonts\\4711.gdr\"\r\n");
    MakesisRun run = folder.run({"Theme1.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checker::Package package = checker::inspect(folder.read("Theme1.SIS"));
    ASSERT_TRUE(package.problems.empty()) << checker::dump(package, true);
    EXPECT_EQ(package.uid1, 1000000u);  // a UID without "0x" is decimal
    EXPECT_EQ(package.languages, std::vector<std::uint16_t>{16});
    EXPECT_EQ(package.names, std::vector<std::u16string>{u"Моя тема"});
    EXPECT_EQ(package.major, 2);
    EXPECT_EQ(package.minor, 2);
    EXPECT_EQ(package.build, 1u);
    EXPECT_EQ(package.installationDrive, u'c');
    ASSERT_EQ(package.requisites.size(), 1u);
    EXPECT_EQ(package.requisites[0].names, std::vector<std::u16string>{u"Series60ProduktID"});
    ASSERT_EQ(package.entries.size(), 4u);
    // Four file lines give four records in reverse order: entry 3 is Hello.txt, entry 2
    // restorez_Avkon.exe and entry 0 kde.gdr. FT,TA yields type 1 with details 2, and FR,RR,RW
    // yields details 0x201, the same values the option-code table expects.
    const auto& notice = std::get<checker::FileEntry>(package.entries[3]);
    EXPECT_EQ(notice.fileType, 1u);
    EXPECT_EQ(notice.details, 2u);
    EXPECT_TRUE(notice.destination.empty());
    const auto& restore = std::get<checker::FileEntry>(package.entries[2]);
    EXPECT_EQ(restore.details, 0x201u);
    EXPECT_EQ(destinationOf(package, 0), u"c:\\system\\fonts\\4711.gdr");
}

// Only a header and a requisite, with no file lines. The package must still check clean, with no
// entries and both installation drive and maximum space at 0.
TEST(Description, ofTheInspectorWithAnEmptyListCompiles) {
    MakesisFolder folder;
    folder.write("pakvue.pkg", "&EN\r\n#{\"Empty\"},(0x0A1B2C3D),1,00,0\r\n(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}\r\n");
    MakesisRun run = folder.run({"pakvue.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checker::Package package = checker::inspect(folder.read("pakvue.SIS"));
    EXPECT_TRUE(package.problems.empty()) << checker::dump(package, true);
    EXPECT_TRUE(package.entries.empty());
    EXPECT_EQ(package.installationDrive, 0);
    EXPECT_EQ(package.maximumSpace, 0u);
}

// After "--" a word that starts with "-" is a file, not an option; options before it still count.
TEST(Options, endWithTwoDashes) {
    MakesisFolder folder;
    folder.write("item.txt", "x");
    folder.write("-d.pkg", simple);
    folder.write("plain.pkg", simple);
    ASSERT_EQ(folder.run({"plain.pkg"}).exitCode, 0);
    // "-v" stands before "--" and still turns on the record listing. After "--", "-d.pkg" is the
    // description and "-v.sis" the output name.
    MakesisRun run = folder.run({"-v", "--", "-d.pkg", "-v.sis"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"-d.pkg", "-v.sis", "item.txt", "plain.SIS", "plain.pkg"}));
    // Byte-equal to plain.SIS, so neither the option words nor the output name change the
    // package's bytes.
    EXPECT_EQ(folder.read("-v.sis"), folder.read("plain.SIS"));
    EXPECT_NE(run.out.find("\"item.txt\" -> \"!:\\item.txt\""), std::string::npos) << run.out;
}

TEST(Verbose, listsEveryRecordWithItsSizes) {
    MakesisFolder folder;
    folder.write("item.txt", "12345");
    folder.write("app.pkg", simple);
    MakesisRun run = folder.run({"-v", "app.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 5 is item.txt's length and 13 the number of bytes stored for it, which for such a short
    // input is more than the input.
    EXPECT_NE(run.out.find("\"item.txt\" -> \"!:\\item.txt\" (5 bytes, 13 stored)"), std::string::npos) << run.out;
}

}  // namespace
