/*
 * Tests bmconv's reading of a command file in three stages. tokenizeCommandFile splits the raw
 * bytes into words that remember their line, parseBitmapWord turns one word into a depth and a
 * file name, and parseCommand turns the word list into a pack, unpack or summary command. Every
 * refusal fills a Failure with an exit code and a message, and both are compared exactly.
 */
#include "support/core/row_name.h"
#include "tools/bmconv/core/command.h"

#include <gtest/gtest.h>

namespace {

using bmconv::BitmapMode;
using bmconv::ColourFlag;
using bmconv::ExitCode;
using bmconv::Token;

std::vector<Token> tokens(const std::string& text) {
    // Views the string's characters as bytes, the form the tokenizer reads from a file.
    return bmconv::tokenizeCommandFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::vector<std::string> texts(const std::vector<Token>& words) {
    // Table cases compare only the texts; line numbers are checked on their own.
    std::vector<std::string> out;
    for (const Token& word : words) out.push_back(word.text);
    return out;
}

struct TokenCase {
    std::string name;
    std::string file;
    std::vector<std::string> words;
};

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, SplitsTheFileIntoWords) { EXPECT_EQ(texts(tokens(GetParam().file)), GetParam().words); }

// Only blanks, CR, LF and Ctrl-Z (0x1A) separate words; a tab does not, a backslash stays in the
// word, and // drops the rest of its line even after a word.
INSTANTIATE_TEST_SUITE_P(
    Table, Tokenizer,
    ::testing::Values(
        TokenCase{"CR LF lines", "SIS\\EidPic.mbm\r\n/c24SplashTop.bmp /c24Top1.bmp\r\n",
                  {"SIS\\EidPic.mbm", "/c24SplashTop.bmp", "/c24Top1.bmp"}},
        TokenCase{"runs of blanks count as one", "a.mbm   \n\n\n  /1b.bmp", {"a.mbm", "/1b.bmp"}},
        TokenCase{"a tab is part of a word", "a.mbm\t/1b.bmp\n", {"a.mbm\t/1b.bmp"}},
        TokenCase{"Ctrl-Z separates", "a.mbm\x1A/1b.bmp\x1A", {"a.mbm", "/1b.bmp"}},
        TokenCase{"a comment runs to the end of the line", "// target\r\na.mbm // the file\r\n/1b.bmp\r\n",
                  {"a.mbm", "/1b.bmp"}},
        TokenCase{"a last word without a line end still counts", "/u a.mbm\r\nout.bmp", {"/u", "a.mbm", "out.bmp"}},
        TokenCase{"an empty file has no words", "", {}}),
    test_support::RowName());

TEST(Tokenizer, RemembersTheLineOfEachWord) {
    const auto words = tokens("a.mbm\r\n\r\n/1b.bmp /1c.bmp\r\n");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].line, 1);
    EXPECT_EQ(words[1].line, 3);
    EXPECT_EQ(words[2].line, 3);
}

// mode holds the depth in bits and whether it is grey, colour or colour with alpha.
struct WordCase {
    std::string name;
    std::string word;
    std::string file;
    BitmapMode mode;
};

class BitmapWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(BitmapWord, GivesTheDepthAndTheName) {
    bmconv::Failure failure;
    // The token's line is 1; a refusal shows as an empty optional, with the reason left in
    // failure.
    const auto source = bmconv::parseBitmapWord({GetParam().word, 1}, failure);
    ASSERT_TRUE(source.has_value()) << failure.message;
    EXPECT_EQ(source->name, GetParam().file);
    EXPECT_EQ(source->mode, GetParam().mode);
}

// A word without an option reads as 2 bits grey. /1 to /8 give grey depths and /c colour ones; the
// a for alpha counts only straight after 32 and only in lower case, so in /c32About.bmp and
// /c8about.bmp it stays in the name.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, BitmapWord,
    ::testing::Values(WordCase{"no option is four greys", "a.bmp", "a.bmp", {2, ColourFlag::grey}},
                      WordCase{"one bit", "/1Avkon\\001.bmp", "Avkon\\001.bmp", {1, ColourFlag::grey}},
                      WordCase{"two bits", "/2a.bmp", "a.bmp", {2, ColourFlag::grey}},
                      WordCase{"four bits", "/4a.bmp", "a.bmp", {4, ColourFlag::grey}},
                      WordCase{"eight bits", "/8a.bmp", "a.bmp", {8, ColourFlag::grey}},
                      WordCase{"sixteen colours", "/c4Signal\\000.bmp", "Signal\\000.bmp", {4, ColourFlag::colour}},
                      WordCase{"256 colours", "/c8Avkon\\000.bmp", "Avkon\\000.bmp", {8, ColourFlag::colour}},
                      WordCase{"4096 colours", "/c12Menu\\000.bmp", "Menu\\000.bmp", {12, ColourFlag::colour}},
                      WordCase{"65536 colours", "/c16a.bmp", "a.bmp", {16, ColourFlag::colour}},
                      WordCase{"true colour", "/c24About.bmp", "About.bmp", {24, ColourFlag::colour}},
                      WordCase{"32 bits", "/c32Sky.bmp", "Sky.bmp", {32, ColourFlag::colour}},
                      WordCase{"32 bits before a capital A", "/c32About.bmp", "About.bmp", {32, ColourFlag::colour}},
                      WordCase{"32 bits with alpha", "/c32aSky.bmp", "Sky.bmp", {32, ColourFlag::colourWithAlpha}},
                      WordCase{"an a after another depth belongs to the name", "/c8about.bmp", "about.bmp",
                               {8, ColourFlag::colour}}),
    test_support::RowName());

struct BadWordCase {
    std::string name;
    std::string word;
    std::string message;
};

class BadBitmapWord : public ::testing::TestWithParam<BadWordCase> {};

TEST_P(BadBitmapWord, StopsTheRunWithTheReason) {
    bmconv::Failure failure;
    EXPECT_FALSE(bmconv::parseBitmapWord({GetParam().word, 4}, failure).has_value());
    EXPECT_EQ(failure.code, ExitCode::invalidMode);
    EXPECT_EQ(failure.message, GetParam().message);
}

// Grey digits are read together, so /14x.bmp asks for 14 bits rather than 1 bit with the name
// 4x.bmp; a capital C is not taken as the colour option.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBitmapWord,
    ::testing::Values(
        BadWordCase{"a capital C", "/C24x.bmp", "line 4: bad depth option in \"/C24x.bmp\": no depth"},
        BadWordCase{"a name starting with 4 after one bit", "/14x.bmp",
                    "line 4: bad depth option in \"/14x.bmp\": 14 bits grey is no depth"},
        BadWordCase{"three bits", "/3x.bmp", "line 4: bad depth option in \"/3x.bmp\": 3 bits grey is no depth"},
        BadWordCase{"twelve bits of grey", "/12x.bmp", "line 4: bad depth option in \"/12x.bmp\": 12 bits grey is no depth"},
        BadWordCase{"no name", "/c24", "line 4: bad depth option in \"/c24\": no file name after it"},
        BadWordCase{"no depth", "/cx.bmp", "line 4: bad depth option in \"/cx.bmp\": no depth"}),
    test_support::RowName());

TEST(Command, PackTakesTheFirstWordAsTarget) {
    bmconv::Failure failure;
    // The first word is the target and each later word a source with its option stripped from its
    // name; compression is on unless an option turns it off.
    const auto command = bmconv::parseCommand(tokens("SIS\\EidPic.mbm\r\n/c24SplashTop.bmp /c24Top1.bmp\r\n"), failure);
    ASSERT_TRUE(command.has_value()) << failure.message;
    const auto& pack = std::get<bmconv::PackCommand>(*command);
    EXPECT_EQ(pack.target, "SIS\\EidPic.mbm");
    ASSERT_EQ(pack.sources.size(), 2u);
    EXPECT_EQ(pack.sources[1].name, "Top1.bmp");
    EXPECT_TRUE(pack.compress);
}

TEST(Command, NoCompressionBeforeTheTarget) {
    bmconv::Failure failure;
    // Options may come before the target word; with /N among them compress ends up false.
    const auto command = bmconv::parseCommand(tokens("/N /q a.mbm /1b.bmp\n"), failure);
    ASSERT_TRUE(command.has_value()) << failure.message;
    EXPECT_FALSE(std::get<bmconv::PackCommand>(*command).compress);
}

TEST(Command, UnpackNamesOneFilePerBitmap) {
    bmconv::Failure failure;
    // After /u the first word names the file to unpack and every later word one output, in order.
    const auto command = bmconv::parseCommand(tokens("/u Avkon.mbm\r\nAvkon\\000.bmp\r\nAvkon\\001.bmp\r\n"), failure);
    ASSERT_TRUE(command.has_value()) << failure.message;
    const auto& unpack = std::get<bmconv::UnpackCommand>(*command);
    EXPECT_EQ(unpack.source, "Avkon.mbm");
    EXPECT_EQ(unpack.outputs, (std::vector<std::string>{"Avkon\\000.bmp", "Avkon\\001.bmp"}));
}

TEST(Command, SummaryNamesOneFile) {
    bmconv::Failure failure;
    const auto command = bmconv::parseCommand(tokens("/v Avkon.mbm\n"), failure);
    ASSERT_TRUE(command.has_value()) << failure.message;
    EXPECT_EQ(std::get<bmconv::SummaryCommand>(*command).source, "Avkon.mbm");
}

struct BadCommandCase {
    std::string name;
    std::string file;
    ExitCode code;
    std::string message;
};

class BadCommand : public ::testing::TestWithParam<BadCommandCase> {};

TEST_P(BadCommand, IsRefusedWithTheReason) {
    bmconv::Failure failure;
    EXPECT_FALSE(bmconv::parseCommand(tokens(GetParam().file), failure).has_value());
    EXPECT_EQ(failure.code, GetParam().code);
    EXPECT_EQ(failure.message, GetParam().message);
}

// Messages about one word begin with its line; those about the whole file, such as a missing
// target or a target with no bitmaps, do not. Each kind of fault has its own exit code, and for
// /c13c.bmp the expected message names 1 bit of colour, not 13.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommand,
    ::testing::Values(
        BadCommandCase{"no words", "// nothing\r\n", ExitCode::badCommandFile, "holds no command"},
        BadCommandCase{"u glued to the name", "/uAvkon.mbm\r\nx.bmp\r\n", ExitCode::badArgument,
                       "line 1: write /u apart from the file name, with a blank after it"},
        BadCommandCase{"u without a file", "/u\r\n", ExitCode::badArgument, "line 1: /u needs the multi-bitmap file to unpack"},
        BadCommandCase{"u without output names", "/u a.mbm\r\n", ExitCode::countMismatch,
                       "line 1: no bitmap file named to unpack \"a.mbm\" into"},
        BadCommandCase{"v with two files", "/v a.mbm b.mbm\r\n", ExitCode::tooManyArguments,
                       "line 1: /v lists one file; \"b.mbm\" is too many"},
        BadCommandCase{"a target without bitmaps", "a.mbm\r\n", ExitCode::countMismatch, "no bitmaps given for a.mbm"},
        BadCommandCase{"options without a target", "/n\r\n", ExitCode::badArgument, "no target file named"},
        BadCommandCase{"a ROM image", "/r a.mbm /1b.bmp\r\n", ExitCode::badArgument,
                       "line 1: the option \"/r\" is not supported"},
        BadCommandCase{"a bad depth on a later line", "a.mbm\r\n/1b.bmp\r\n/c13c.bmp\r\n", ExitCode::invalidMode,
                       "line 3: bad depth option in \"/c13c.bmp\": 1 bits colour is no depth"}),
    test_support::RowName());

}  // namespace
