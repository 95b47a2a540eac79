// Conditions of IF and ELSEIF lines, compiled by the real makesis and read back as prefix trees.

#include "makesis_folder.h"
#include "package_checker.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <string>

using test_support::RowName;

namespace {

struct ConditionRow {
    std::string name;
    std::string condition;
    std::string tree;
    friend void PrintTo(const ConditionRow& row, std::ostream* out) { *out << row.name; }
};

class Conditions : public ::testing::TestWithParam<ConditionRow> {};

TEST_P(Conditions, areStoredAsPrefixTrees) {
    MakesisFolder folder;
    // Builds an IF with an empty body and pastes the condition in as written. A row containing
    // newlines therefore spans several description lines.
    folder.write("c.pkg", "#{\"C\"},(1),1,0,0\nIF " + GetParam().condition + "\nENDIF\n");
    MakesisRun run = folder.run({"c.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    checker::Package package = checker::inspect(folder.read("c.SIS"));
    ASSERT_TRUE(package.problems.empty()) << checker::dump(package, true);
    // Records come back in reverse line order, so entry 0 is the ENDIF and entry 1 the IF holding
    // the condition.
    ASSERT_EQ(package.entries.size(), 2u);
    EXPECT_EQ(std::get<checker::ConditionEntry>(package.entries[1]).expression, GetParam().tree);
}

// Trees are written as the checker prints them: an operator with its operands in parentheses,
// "attr" with a hex variable number, "num" with a signed decimal. So APPCAP's 0x10203040 reads as
// num 270544960, and -5 stays negative through the int32 cast. AND and OR share one rank and group
// left to right, so "option1 OR option2 AND option3" becomes AND(OR(...),...). NOT takes only the
// next term.
INSTANTIATE_TEST_SUITE_P(
    Rows, Conditions,
    ::testing::Values(
        ConditionRow{"language_test", "Language=2", "EQ(attr 0x1000,num 2)"},
        ConditionRow{"every_relation", "(MachineUid<>1) OR (CPU>2) OR (CPUSpeed<3) OR (MemoryRAM>=4) OR (PenX<=-5)",
                     "OR(OR(OR(OR(NE(attr 0x5,num 1),GT(attr 0x8,num 2)),LT(attr 0xB,num 3)),GE(attr 0xF,num 4)),LE(attr 0x2A,num -5))"},
        ConditionRow{"and_and_or_of_equal_rank_left_to_right", "option1 OR option2 AND option3",
                     "AND(OR(attr 0x2001,attr 0x2002),attr 0x2003)"},
        ConditionRow{"parentheses_group_first", "option1 OR (option2 AND option3)",
                     "OR(attr 0x2001,AND(attr 0x2002,attr 0x2003))"},
        ConditionRow{"not_binds_to_the_next_term", "NOT option1=1", "EQ(NOT(attr 0x2001),num 1)"},
        ConditionRow{"exists_takes_a_file_name", "NOT EXISTS(\"c:\\system\\apps\\x\\x.app\")",
                     "NOT(EXISTS(\"c:\\system\\apps\\x\\x.app\"))"},
        ConditionRow{"capability_tests", "DEVCAP(7) AND APPCAP(0x10203040,2)",
                     "AND(DEVCAP(num 7),APPCAP(num 270544960,num 2))"},
        ConditionRow{"words_in_small_letters", "remoteinstall=0 and manufacturer=2",
                     "AND(EQ(attr 0x1001,num 0),EQ(attr 0x0,num 2))"},
        ConditionRow{"string_compared_with_a_variable", "\"abc\"=Model", "EQ(\"abc\",attr 0x4)"},
        ConditionRow{"condition_over_several_lines", "option1=1\nAND\nLanguage=3",
                     "AND(EQ(attr 0x2001,num 1),EQ(attr 0x1000,num 3))"}),
    RowName());

}  // namespace
