// Descriptions makesis must refuse: a message on standard error naming the description, the line and
// what is wrong, a non-zero exit code, and no package at all (nor any half-written file).

#include "makesis_folder.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <string>

using test_support::RowName;

namespace {

const std::string header = "&EN\n#{\"Bad\"},(0x10203040),1,0,0\n";  // lines 1 and 2
const std::string helloPackageUidLine = "@\"inner.sis\",(0x0A1B2C3D)\n";

// One refused description, and the line and text its error must give.
struct BadRow {
    std::string name;
    std::string description;
    int line;
    std::string complaint;  // part of the message
    // Google Test prints a parameter through PrintTo, so a failure shows just the row's name. It
    // does not dump the description, which can hold a NUL or hundreds of parentheses.
    friend void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }
};

class BadInput : public ::testing::TestWithParam<BadRow> {};

// Every row runs in a folder holding the same inputs, so each description finds the files it
// names.
TEST_P(BadInput, isReportedWithItsLineAndLeavesNoPackage) {
    MakesisFolder folder;
    // here.txt is the source that exists, so a row that uses it fails for its own reason and not
    // for "file not found".
    folder.write("here.txt", "text");
    // Writing a file inside folder.txt makes folder.txt a folder, which source_that_is_a_folder
    // needs.
    folder.write("folder.txt/inside", "x");
    // The component_with_another_uid row expects makesis to report this file's UID as 0x0A1B2C3D,
    // so these bytes and that row must change together.
    folder.writeBytes("inner.sis", {0x3D, 0x2C, 0x1B, 0x0A, 0x12, 0x3A, 0x00, 0x10});
    // wrong.sis has a .sis name but is no package. component_that_is_no_package only checks for
    // "has UID", so whatever makesis reads from it must differ from 0x1.
    folder.write("wrong.sis", "PK\3\4 not a package");
    folder.write("bad.pkg", GetParam().description);
    // The listing is taken after every input is written. Any file makesis adds or removes, a
    // package or a half-written one alike, then shows up in the comparison at the end.
    std::vector<std::string> before = folder.listing();

    // No package name is given, so the final listing check covers whatever name makesis would
    // choose.
    MakesisRun run = folder.run({"bad.pkg"});

    EXPECT_NE(run.exitCode, 0);
    std::string where = "bad.pkg(" + std::to_string(GetParam().line) + ") : error: ";
    EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
    EXPECT_EQ(folder.listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadInput,
    ::testing::Values(
        BadRow{"unknown_line", header + "\"here.txt\"-\"c:\\a.txt\"\nINSTALL \"x\"\n", 4, "unknown line starting with \"INSTALL\""},
        BadRow{"unknown_option_word", header + "\"here.txt\"-\"c:\\a.txt\",FX\n", 3, "unknown option word \"FX\""},
        BadRow{"option_word_of_another_file_type", header + "\"here.txt\"-\"c:\\a.txt\",FF,TA\n", 3,
               "option word \"TA\" does not belong here"},
        BadRow{"second_text_button", header + "\"here.txt\"-\"\",FT,TA,TC\n", 3, "option word \"TC\" does not belong here"},
        BadRow{"unknown_header_option", "#{\"Bad\"},(1),1,0,0,QQ\n", 1, "unknown header option \"QQ\""},
        BadRow{"unsupported_distributable_flag", "#{\"Bad\"},(1),1,0,0,ID\n", 1, "\"ID\" is not supported"},
        BadRow{"unknown_package_type", "#{\"Bad\"},(1),1,0,0,TYPE=XX\n", 1, "unknown package type \"XX\""},
        BadRow{"missing_source", header + "\n\n\"missing.txt\"-\"c:\\a.txt\"\n", 5, "file not found: \"missing.txt\""},
        BadRow{"empty_source_of_a_plain_file", header + "\"\"-\"c:\\a.txt\"\n", 3, "file not found: \"\""},
        BadRow{"source_that_is_a_folder", header + "\"folder.txt\"-\"c:\\a.txt\"\n", 3, "cannot read \"folder.txt\": it is a folder"},
        BadRow{"uid_of_letters", "#{\"Bad\"},(0xZZ),1,0,0\n", 1, "malformed UID \"0xZZ\""},
        BadRow{"uid_prefix_without_digits", "&EN\n#{\"Bad\"},(0x),1,0,0\n", 2, "malformed UID \"0x\""},
        BadRow{"uid_beyond_32_bits", "#{\"Bad\"},(0x123456789),1,0,0\n", 1, "malformed UID"},
        BadRow{"version_with_a_point", "#{\"Bad\"},(1),1.5,0,0\n", 1, "malformed major version \"1.5\""},
        BadRow{"minor_version_missing", "#{\"Bad\"},(1),1,,0\n", 1, "expected minor version, found \",\""},
        BadRow{"unterminated_quote", header + "\"here.txt\"-\"c:\\a.txt\n\"here.txt\"-\"c:\\b.txt\"\n", 3,
               "missing closing quote"},
        BadRow{"binary_file_as_description", header + std::string("\"here.txt\"\0-\"c:\\a.txt\"\n", 22), 3,
               "not a text file"},
        BadRow{"stray_character", header + "\"here.txt\"-\"c:\\a.txt\" $\n", 3, "unexpected character '$'"},
        BadRow{"no_header", "&EN\n\"here.txt\"-\"c:\\a.txt\"\n", 2, "must come before this line"},
        BadRow{"empty_description", "", 1, "the package header (#{...}) is missing"},
        BadRow{"header_twice", header + "#{\"Again\"},(1),1,0,0\n", 3, "the package header is given twice"},
        BadRow{"languages_twice", "&EN\n&FR\n#{\"Bad\"},(1),1,0,0\n", 2, "languages are given twice"},
        BadRow{"languages_after_the_header", "#{\"Bad\"},(1),1,0,0\n&EN\n", 2, "languages must come before the package header"},
        BadRow{"unknown_language_code", "&EN,XY\n#{\"Bad\"},(1),1,0,0\n", 1, "unknown language code \"XY\""},
        BadRow{"fewer_names_than_languages", "&EN,FR\n#{\"Bad\"},(1),1,0,0\n", 2, "expected 2 package names (one per language), found 1"},
        BadRow{"requisite_with_too_many_names", header + "(0x101F6F88),0,0,0,{\"A\",\"B\"}\n", 3,
               "expected 1 requisite names (one per language), found 2"},
        BadRow{"component_that_is_not_a_package_file", header + "@\"here.txt\",(0x1)\n", 3, "is not a .sis file"},
        BadRow{"component_with_another_uid", header + "@\"inner.sis\",(0x0A1B2C3E)\n", 3,
               "has UID 0x0A1B2C3D, not 0x0A1B2C3E as its line says"},
        BadRow{"component_that_is_no_package", header + "@\"wrong.sis\",(0x1)\n", 3, "has UID"},
        BadRow{"upgrade_without_its_own_requisite", "\n#{\"Bad\"},(0x1234),1,0,0,TYPE=SU\n(0x101F6F88),0,0,0,{\"S60\"}\n", 2,
               "need a requisite on the package's own UID"},
        BadRow{"character_code_in_the_forbidden_range", header + "\"here.txt\"-\"c:\\a\"<0x85>\".txt\"\n", 3,
               "character code <0x85> is not allowed"},
        BadRow{"character_code_beyond_16_bits", "#{\"Bad\"<70000>},(1),1,0,0\n", 1, "out of range"},
        BadRow{"removal_run_without_waiting", header + "\"here.txt\"-\"c:\\r.exe\",FR,RR\n", 3, "run option RR needs RW"},
        BadRow{"run_at_both_that_closes_instead_of_waiting", header + "\"here.txt\"-\"c:\\r.exe\",FR,RB,RE\n", 3,
               "run option RB needs RW"},
        BadRow{"destination_starting_with_a_colon", header + "\"here.txt\"-\":\\a.txt\"\n", 3, "starts with ':'"},
        BadRow{"multi_language_null_file", header + "{\"here.txt\"}-\"c:\\a.txt\",FN\n", 3, "FN is not allowed"},
        BadRow{"else_without_if", header + "ELSE\n", 3, "ELSEIF, ELSE or ENDIF without IF"},
        BadRow{"elseif_after_else", header + "IF option1\nELSE\nELSEIF option2\nENDIF\n", 5, "ELSEIF or ELSE after ELSE"},
        BadRow{"if_without_endif", header + "IF Language=1\n\"here.txt\"-\"c:\\a.txt\"\n", 3, "IF without ENDIF"},
        BadRow{"unknown_condition_variable", header + "IF Colour=1\nENDIF\n", 3, "unknown condition variable \"Colour\""},
        BadRow{"condition_nested_too_deeply", header + "IF " + std::string(150, '(') + "1" + std::string(150, ')') + "\nENDIF\n", 3,
               "condition nested too deeply"},
        BadRow{"condition_chain_too_long", header + "IF option1" + [] {
                   // The lambda builds a flat chain of 1001 operands. It expects the same
                   // complaint as 150 nested parentheses, so a long OR chain is held to the same
                   // depth limit as nesting.
                   std::string chain;
                   for (int i = 0; i < 1000; ++i) chain += " OR option1";
                   return chain;
               }() + "\nENDIF\n", 3, "condition nested too deeply"},
        BadRow{"requisite_inside_a_condition", header + "IF option1\n(0x101F6F88),0,0,0,{\"S60\"}\nENDIF\n", 4,
               "a requisite cannot stand inside an IF block"},
        BadRow{"signing_line", header + "*\"key.key\",\"cert.cer\"\n", 3, "signing packages is not supported"},
        BadRow{"statement_split_over_lines_is_reported_where_it_breaks", header + "\"here.txt\"\n-\n\"c:\\a.txt\",\nFF,\nQQ\n", 7,
               "unknown option word \"QQ\""}),
    RowName());

// Three lists are tried: no arguments, an unknown option and one positional argument too many.
// Each must print the usage line and exit non-zero.
TEST(BadCommandLine, printsTheUsageAndFails) {
    MakesisFolder folder;
    for (const auto& arguments : std::vector<std::vector<std::string>>{{}, {"-x", "a.pkg"}, {"a.pkg", "b.sis", "c"}}) {
        MakesisRun run = folder.run(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find("usage: makesis [-v] [-d dir] [--] <description.pkg> [<package.sis>]"), std::string::npos) << run.err;
    }
}

// absent.pkg is never written, so the run has nothing to read.
TEST(BadCommandLine, missingDescriptionIsNamed) {
    MakesisFolder folder;
    MakesisRun run = folder.run({"absent.pkg"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("absent.pkg : error: cannot read the description"), std::string::npos) << run.err;
    // The folder starts empty, so an empty listing shows makesis wrote nothing when it could not
    // read the description.
    EXPECT_TRUE(folder.listing().empty());
}

}  // namespace
