// Settings.ini: first-run values, read defaults for missing keys and sections, what a save writes
// and where, and the bytes of the file under the two code pages.

#include "glimra/core/settings.h"
#include "platform/core/codepage.h"
#include "support/core/file_content.h"
#include "support/core/row_name.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Tests the settings file through loadSettings, saveSettings and readPopupCaptions, with each test
// given its own temporary folder and Settings.ini path by this fixture. Before every test the
// fixture sets the ANSI code page to UTF-8, so a test that needs CP1251 must switch before its
// first load. A load of a missing or empty file writes the first-run file, while later loads leave
// the file as it was. A save rewrites known keys in place and keeps unknown sections and keys. The
// tests compare the file's raw bytes, CRLF line ends included.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temporary_.root();
        // Set here for every test, because the CP1251 test changes it and nothing in this fixture
        // sets it back afterwards.
        platform::setAnsiCodePage("UTF-8");
    }

    const fs::path& folder() const { return folder_; }
    fs::path file() const { return folder_ / "Settings.ini"; }
    // Binary mode, so the CRLF line ends reach the file byte for byte on every platform; the
    // temporary stream closes at the end of the statement, before any load runs.
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    std::string bytes() const { return test_support::contentOf(file()); }

private:
    test_support::TemporaryFolder temporary_;
    fs::path folder_;
};

// What a first load writes when the file is missing or empty: three editors with only the first
// set, DefaultEditor=1, three labels and both strip keys under Other. NCEiD and DefFont are not in
// it; the first save appends them, as the FirstSaveAfterAFirstStart test shows.
const std::string kFirstRunFile =
    "[General]\r\nEditor1=mspaint.exe\r\nEditor2=\r\nEditor3=\r\nDefaultEditor=1\r\nLabel1=Paint\r\n"
    "Label2=Редактор №2\r\nLabel3=Редактор №3\r\n[Other]\r\nTop=0\r\nBottom=1\r\n";

// file tells no file (nullopt) apart from a file of zero bytes (empty string); both rows expect
// the same first-run result.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    glimra::Settings expected;
    std::string fileAfter;            // the file as the load leaves it
};

// The Settings that kFirstRunFile holds, field for field.
glimra::Settings firstRun() {
    glimra::Settings s;
    s.editors = {"mspaint.exe", "", ""};
    s.defaultEditor = 1;
    s.labels = {"Paint", "Редактор №2", "Редактор №3"};
    s.topStrips = false;
    s.bottomStrips = true;
    return s;
}

// Lacks DefaultEditor, Editor2, Editor3, Label2 and Label3, and holds NCEiD=1 and DefFont. A load
// must not write to it, so it is also the row's expected file afterwards.
const std::string kNoDefaultEditor = "[General]\r\nEditor1=gimp\r\nLabel1=GIMP\r\n[Other]\r\nTop=1\r\nBottom=0\r\n"
                                     "NCEiD=1\r\nDefFont=/fonts/my.gdr\r\n";
const std::string kNoOther = "[General]\r\nEditor2=kolourpaint\r\nDefaultEditor=2\r\nLabel2=KP\r\n";

// Missing editor and label keys read as empty strings, defaultEditor keeps the value of a
// default-constructed Settings, and NCEiD=1 reads as separatePictures true.
glimra::Settings noDefaultEditor() {
    glimra::Settings s;
    s.editors = {"gimp", "", ""};
    s.labels = {"GIMP", "", ""};
    s.topStrips = true;
    s.bottomStrips = false;
    s.separatePictures = true;
    s.defaultFont = "/fonts/my.gdr";
    return s;
}

// With no Other section, topStrips, bottomStrips, separatePictures and defaultFont all keep the
// values of a default-constructed Settings.
glimra::Settings noOther() {
    glimra::Settings s;
    s.editors = {"", "kolourpaint", ""};
    s.defaultEditor = 2;
    s.labels = {"", "KP", ""};
    return s;
}

const LoadCase kLoadCases[] = {
    {"NoFileGetsTheFirstRunValuesWritten", std::nullopt, firstRun(), kFirstRunFile},
    {"AnEmptyFileGetsTheFirstRunValuesWritten", std::string(), firstRun(), kFirstRunFile},
    {"AFileWithoutDefaultEditorLeavesItUnset", kNoDefaultEditor, noDefaultEditor(), kNoDefaultEditor},
    {"AFileWithoutSectionOtherTicksOnlyTheBottomStrips", kNoOther, noOther(), kNoOther},
};

class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ReadsEveryKeyWithItsDefault) {
    const LoadCase& row = GetParam();
    // Rows without a file leave the folder empty, so the load finds no Settings.ini at all.
    if (row.file) write(*row.file);
    const glimra::Settings loaded = glimra::loadSettings(file());
    // Fields are compared one by one, so a failure names the field that differs.
    EXPECT_EQ(loaded.editors, row.expected.editors);
    EXPECT_EQ(loaded.defaultEditor, row.expected.defaultEditor);
    EXPECT_EQ(loaded.labels, row.expected.labels);
    EXPECT_EQ(loaded.topStrips, row.expected.topStrips);
    EXPECT_EQ(loaded.bottomStrips, row.expected.bottomStrips);
    EXPECT_EQ(loaded.separatePictures, row.expected.separatePictures);
    EXPECT_EQ(loaded.defaultFont, row.expected.defaultFont);
    // After the load the file holds the first-run bytes for the missing and empty rows, and the
    // unchanged input for the others.
    EXPECT_EQ(bytes(), row.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(kLoadCases),
                         test_support::RowName());

TEST_F(SettingsFile, FirstSaveAfterAFirstStartAddsNCEiDAndDefFontAtTheEndOfOther) {
    // No file exists yet, so this load writes kFirstRunFile before the changes below are made.
    glimra::Settings settings = glimra::loadSettings(file());
    settings.labels[1] = "";  // an emptied caption stays as a key with an empty value
    settings.defaultEditor = 3;
    settings.separatePictures = true;
    settings.defaultFont = "/home/me/font.gdr";
    glimra::saveSettings(file(), settings);
    // Keys keep their first-run order and only the changed values differ. Label2 stays as a key
    // with an empty value, and NCEiD and DefFont come last in Other.
    EXPECT_EQ(bytes(), "[General]\r\nEditor1=mspaint.exe\r\nEditor2=\r\nEditor3=\r\nDefaultEditor=3\r\nLabel1=Paint\r\n"
                       "Label2=\r\nLabel3=Редактор №3\r\n[Other]\r\nTop=0\r\nBottom=1\r\nNCEiD=1\r\n"
                       "DefFont=/home/me/font.gdr\r\n");
    // readPopupCaptions reads the three labels straight from the saved file, giving the emptied
    // one as an empty string.
    EXPECT_EQ(glimra::readPopupCaptions(file()), (std::array<std::string, 3>{"Paint", "", "Редактор №3"}));
}

TEST_F(SettingsFile, SaveKeepsKeysOfOthersAndSectionsItDoesNotKnow) {
    // An unknown section comes before General and an unknown key follows Editor1. The file has no
    // Other section and lacks most General keys.
    write("[Window]\r\nLeft=5\r\n[General]\r\nEditor1=old\r\nExtra=kept\r\n");
    glimra::Settings settings = glimra::loadSettings(file());
    settings.editors[0] = "new";
    glimra::saveSettings(file(), settings);
    const std::string saved = bytes();
    // The unknown section stays at the very start of the saved file.
    EXPECT_EQ(saved.find("[Window]\r\nLeft=5\r\n"), 0u);
    // The new value stands where Editor1 stood, directly followed by the key the program does not
    // know.
    EXPECT_NE(saved.find("Editor1=new\r\nExtra=kept\r\n"), std::string::npos);
    EXPECT_EQ(glimra::loadSettings(file()).editors[0], "new");
}

// Run by root with the file linked to /dev/null, the first-run write would have put a regular file in
// its place; a pipe in the test's folder stands in for the device. The values are lost as for a file
// that cannot be written: the load gives the read defaults, and neither load nor save replaces anything.
TEST_F(SettingsFile, AFileLinkedToADeviceIsNeverReplacedAndReadsTheDefaults) {
    const fs::path device = folder() / "device";
    // ASSERT, so the rest of the test does not run without the pipe in place.
    ASSERT_EQ(::mkfifo(device.c_str(), 0644), 0);
    fs::create_symlink(device, file());
    // The load must come back with the read defaults, without writing first-run values through the
    // link or in its place.
    glimra::Settings loaded = glimra::loadSettings(file());
    glimra::Settings readDefaults;
    EXPECT_EQ(loaded.editors, readDefaults.editors);
    EXPECT_EQ(loaded.defaultEditor, readDefaults.defaultEditor);
    EXPECT_EQ(loaded.labels, readDefaults.labels);
    EXPECT_TRUE(loaded.bottomStrips);
    loaded.editors[0] = "gimp";
    glimra::saveSettings(file(), loaded);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_TRUE(fs::is_fifo(device));
    // Only the pipe and the link remain: neither load nor save leaves a temporary or replacement
    // file in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 2);
}

TEST_F(SettingsFile, TheCyrillicCodePageWritesNumeroSignAsOneByte) {
    // Switched before the first load, so the first-run file is written under CP1251.
    platform::setAnsiCodePage("CP1251");
    const glimra::Settings loaded = glimra::loadSettings(file());
    EXPECT_EQ(loaded.labels[1], "Редактор №2");  // read back as the program's own text
    const std::string saved = bytes();
    // Label2 must appear in the single-byte encoding, one byte per character.
    EXPECT_NE(saved.find("Label2=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xB9" "2\r\n"), std::string::npos);
    // The three-byte form that the UTF-8 test below expects must appear nowhere in the file.
    EXPECT_EQ(saved.find("\xE2\x84\x96"), std::string::npos);
}

TEST_F(SettingsFile, UnderUtf8TheNumeroSignTakesThreeBytes) {
    // The fixture's UTF-8 code page is in force. The loaded values are not needed, only the
    // first-run file this load writes.
    glimra::loadSettings(file());
    EXPECT_NE(bytes().find("Label3=Редактор \xE2\x84\x96" "3\r\n"), std::string::npos);
}

}  // namespace
