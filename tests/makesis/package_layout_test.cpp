// A description that uses every kind of line, compiled by the real makesis and read back by the
// checker: records stored last line first, every per-language list in the language table's order
// (the reverse of the "&" line), strings before the data, the derived header fields.

#include "makesis_folder.h"
#include "package_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using checker::ConditionEntry;
using checker::FileEntry;
using checker::OptionsEntry;

// This description compiles to exactly twelve records: the text file, the two-language resource,
// the options line, the four condition lines, the three files inside the IF block, the opened page
// and the component. Stored last line first, the component lands at index 0 and the text file at
// index 11.
const char* const everyKindOfLine = R"(; every kind of line
&EN,FR
#{"Demo","Démo"},(0x10204060),1,2,3,TYPE=SY,SH
(0x101F6F88),0,0,0,{"Series60ProductID","Produit Series60"}
+(1=2,3=4)
"readme.txt"-"",FT,TS
{"en.rsc" "fr.rsc"}-"!:\system\apps\demo\demo.rsc"
!({"Extra","Supplément"},{"More","Plus"})
IF option1=1 AND Language=2
  "app.bin"-"!:\system\apps\demo\demo.app"
ELSEIF EXISTS("c:\system\x.dat")
  "run.exe"-"c:\system\apps\demo\run.exe",FR,RB,RW
ELSE
  ""-"!:\system\apps\demo\demo.ini",FN
ENDIF
"page.html"-"!:\system\apps\demo\page.html",FM,"text/html",RW
@"inner.sis",(0x0A1B2C3D)
)";

// Copies each char of the string into the byte vector, so expected file contents can be compared
// directly with the contents the checker inflated.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

class EveryKindOfLine : public ::testing::Test {
protected:
    // Runs before every test, so each test compiles both packages afresh in its own folder. The
    // sources have distinct sizes (100, 150, 1000, 300, 50) so that maximumSpace and each compared
    // variant show which file went where.
    void SetUp() override {
        folder.write("readme.txt", "Read me\r\n");
        folder.write("en.rsc", std::string(100, 'e'));
        folder.write("fr.rsc", std::string(150, 'f'));
        folder.write("app.bin", std::string(1000, 'a'));
        folder.write("run.exe", std::string(300, 'r'));
        folder.write("page.html", std::string(50, 'p'));
        folder.write("hello.txt", "Hello\n");
        // The component's own description; its UID matches the one on the "@" line, and its 6-byte
        // hello.txt is the component's share of maximumSpace.
        folder.write("hello.pkg", "#{\"Hello\"},(0x0A1B2C3D),1,0,0\n\"hello.txt\"-\"!:\\hello.txt\"\n");
        // inner.sis must exist before demo.pkg is compiled, because the "@" line names it; an
        // ASSERT in SetUp ends the test here.
        ASSERT_EQ(folder.run({"hello.pkg", "inner.sis"}).exitCode, 0);
        // Kept so that entry 0's contents can be compared with the exact bytes of the inner
        // package.
        inner = folder.read("inner.sis");
        folder.write("demo.pkg", everyKindOfLine);
        MakesisRun run = folder.run({"demo.pkg"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        package = checker::inspect(folder.read("demo.SIS"));
        ASSERT_TRUE(package.problems.empty()) << checker::dump(package, true);
        // The count is checked first because entry() indexes with at() and std::get, which throw
        // on a wrong index or a wrong record kind.
        ASSERT_EQ(package.entries.size(), 12u) << checker::dump(package, true);
    }

    template <class Kind>
    const Kind& entry(std::size_t index) const {
        return std::get<Kind>(package.entries.at(index));
    }

    MakesisFolder folder;
    std::vector<std::uint8_t> inner;
    checker::Package package;
};

TEST_F(EveryKindOfLine, headerCarriesTheDescriptionsFieldsAndTheDerivedOnes) {
    EXPECT_EQ(package.uid1, 0x10204060u);
    EXPECT_EQ(package.installerVersion, 200u);
    EXPECT_EQ(package.options, 0x0011);  // Unicode, shut down applications
    EXPECT_EQ(package.type, 1);
    EXPECT_EQ(package.major, 1);
    EXPECT_EQ(package.minor, 2);
    EXPECT_EQ(package.build, 3u);
    EXPECT_EQ(package.installationDrive, u'!');  // "!:" and "c:" both appear
    // 100 + 150 (both languages), the largest IF branch 1000, the component's own 6; text, null and
    // opened files add nothing.
    EXPECT_EQ(package.maximumSpace, 1256u);
}

// "&EN,FR" yields the table {2, 1}, and names, requisite names, capabilities, option captions and
// resource variants all follow that reversed order. For example "+(1=2,3=4)" is stored as
// {3,4},{1,2}.
TEST_F(EveryKindOfLine, perLanguageListsFollowTheReversedLanguageLine) {
    EXPECT_EQ(package.languages, (std::vector<std::uint16_t>{2, 1}));
    EXPECT_EQ(package.names, (std::vector<std::u16string>{u"Démo", u"Demo"}));
    ASSERT_EQ(package.requisites.size(), 1u);
    EXPECT_EQ(package.requisites[0].uid, 0x101F6F88u);
    EXPECT_EQ(package.requisites[0].names, (std::vector<std::u16string>{u"Produit Series60", u"Series60ProductID"}));
    EXPECT_EQ(package.capabilities, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 4}, {1, 2}}));

    // Index 9 is the "!" line. Its two options are stored in reverse, and each option lists its
    // French caption first.
    const auto& options = entry<OptionsEntry>(9);
    EXPECT_EQ(options.captions, (std::vector<std::vector<std::u16string>>{{u"Plus", u"More"}, {u"Supplément", u"Extra"}}));
    EXPECT_EQ(options.selected, std::vector<std::uint8_t>(16, 0xFF));

    // Index 10 is the "{"en.rsc" "fr.rsc"}" line, so the 150-byte French variant comes before the
    // 100-byte English one.
    const auto& resource = entry<FileEntry>(10);
    EXPECT_EQ(resource.recordType, 1u);
    EXPECT_EQ(resource.source, u"fr.rsc");  // one source name: the first variant's in table order
    EXPECT_EQ(resource.contents, (std::vector<std::vector<std::uint8_t>>{bytes(std::string(150, 'f')),
                                                                         bytes(std::string(100, 'e'))}));
}

// The expected indices trace the description from its last line upward: component, opened page,
// ENDIF, null file, ELSE, run file, ELSEIF, app file, IF, options, resource, text.
TEST_F(EveryKindOfLine, recordsAreStoredLastLineFirst) {
    const auto& component = entry<FileEntry>(0);
    EXPECT_EQ(component.fileType, 2u);
    EXPECT_EQ(component.details, 0x0A1B2C3Du);
    EXPECT_TRUE(component.destination.empty());
    EXPECT_EQ(component.contents[0], inner);

    const auto& opened = entry<FileEntry>(1);
    EXPECT_EQ(opened.fileType, 5u);
    EXPECT_EQ(opened.details, 0x200u);
    EXPECT_EQ(opened.mime, "text/html");

    EXPECT_EQ(entry<ConditionEntry>(2).recordType, 6u);
    const auto& null = entry<FileEntry>(3);
    EXPECT_EQ(null.fileType, 4u);
    EXPECT_TRUE(null.source.empty());
    EXPECT_EQ(null.destination, u"!:\\system\\apps\\demo\\demo.ini");
    EXPECT_EQ(entry<ConditionEntry>(4).recordType, 5u);
    const auto& run = entry<FileEntry>(5);
    EXPECT_EQ(run.fileType, 3u);
    EXPECT_EQ(run.details, 0x202u);
    EXPECT_EQ(entry<ConditionEntry>(6).recordType, 4u);
    EXPECT_EQ(entry<ConditionEntry>(6).expression, "EXISTS(\"c:\\system\\x.dat\")");
    EXPECT_EQ(entry<FileEntry>(7).contents[0], bytes(std::string(1000, 'a')));
    EXPECT_EQ(entry<ConditionEntry>(8).recordType, 3u);
    // "option1=1 AND Language=2" is stored with the option test as the first operand (num 1) and
    // the language test as the second (num 2).
    EXPECT_EQ(entry<ConditionEntry>(8).expression, "AND(EQ(attr 0x2001,num 1),EQ(attr 0x1000,num 2))");

    // The "FT" line: fileType 1 with an empty destination, even though the line gives "" as the
    // destination.
    const auto& text = entry<FileEntry>(11);
    EXPECT_EQ(text.fileType, 1u);
    EXPECT_EQ(text.details, 1u);
    EXPECT_TRUE(text.destination.empty());
    std::vector<std::uint8_t> utf16;
    // Builds the expected UTF-16LE by following each byte with a zero high byte; this holds only
    // because the text is ASCII.
    for (char c : std::string("Read me\r\n")) utf16.insert(utf16.end(), {static_cast<std::uint8_t>(c), 0});
    EXPECT_EQ(text.contents[0], utf16);  // shown text is stored as UTF-16LE
}

}  // namespace
