/*
 * Tests the process helpers: Windows-style command-line splitting and quoting, the order in which
 * a program is searched for, RunAndCapture which runs a command and returns its standard output
 * and error as text lines, runAndWait with its exit code, time-out and RunningProcess handle, and
 * launchDetached which starts an editor with one extra argument. Most runs start the child program
 * at TEST_CHILD, whose first word picks a behaviour such as write, args, cwd, sleep or
 * environment. Fixtures and ScopedVariable or ScopedSearchPath objects put the program folder,
 * PATH, current folder and variables back after each test. Detached launches are checked through a
 * recording editor and the list of child process states, polled until it empties.
 */
#include "platform/core/process.h"
#include "support/core/row_name.h"

#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "support/core/recording_editor.h"
#include "support/core/scoped_variable.h"
#include "support/core/search_path.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Bare file name of the child program, so the runs that use it depend on the program search
// finding it by name.
const std::string kChildName = fs::path(TEST_CHILD).filename().string();

struct SplitRow {
    std::string name;
    std::string commandLine;
    Lines arguments;
};

class SplitCommandLine : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitCommandLine, followsTheWindowsRules) {
    EXPECT_EQ(platform::splitCommandLine(GetParam().commandLine), GetParam().arguments);
}

// Backslash runs traced: in a\"b one backslash precedes the quote, an odd run, so it gives a
// literal quote and no grouping. With three, one pair halves to a single backslash and the odd one
// escapes the quote. An even run before a quote halves and the quote still closes the group.
// Inside a group a doubled quote gives one quote.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitCommandLine,
    ::testing::Values(
        SplitRow{"blanks_and_tabs_separate", "makesis  pakvue.pkg\tx", {"makesis", "pakvue.pkg", "x"}},
        SplitRow{"leading_and_trailing_blanks_give_nothing", "  a  ", {"a"}},
        SplitRow{"an_empty_line_gives_no_argument", "", {}},
        SplitRow{"double_quotes_group_blanks", "\"C:\\Program Files\\ed.exe\" \"my file.bmp\"",
                 {"C:\\Program Files\\ed.exe", "my file.bmp"}},
        SplitRow{"quotes_may_open_inside_an_argument", "a\"b c\"d", {"ab cd"}},
        SplitRow{"an_empty_quoted_argument_stays", "a \"\" b", {"a", "", "b"}},
        SplitRow{"backslashes_not_before_a_quote_are_literal", "C:\\dir\\\\file", {"C:\\dir\\\\file"}},
        SplitRow{"an_odd_run_of_backslashes_before_a_quote_gives_a_literal_quote", "a\\\"b", {"a\"b"}},
        SplitRow{"three_backslashes_before_a_quote_give_one_and_the_quote", "a\\\\\\\"b", {"a\\\"b"}},
        SplitRow{"an_even_run_of_backslashes_before_a_quote_halves_and_the_quote_groups", "\"a\\\\\" b",
                 {"a\\", "b"}},
        SplitRow{"two_quotes_inside_a_group_give_one_quote", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        SplitRow{"an_unclosed_group_runs_to_the_end", "\"open end", {"open end"}}),
    RowName());

// Round trip: whatever quoteArgument produces must split back to exactly the original text,
// including empty text, trailing backslashes, embedded quotes, tabs and shell characters; the text
// is printed on failure to name the case.
TEST(QuoteArgument, anyTextSplitsBackAsExactlyOneArgument) {
    const std::string texts[] = {"",           "plain",          "with blank",  "end\\",      "a\\\"b",
                                 "\"quoted\"", "C:\\dir\\x", "$HOME;`id`", "back\\\\", "tab\there"};
    for (const auto& text : texts) {
        EXPECT_EQ(platform::splitCommandLine(platform::quoteArgument(text)), Lines{text}) << text;
    }
}

// Each test gets prog as the program folder, work as the current folder and bin as the only PATH
// entry, so search order shows by placing a program in one or more of them.
class ProgramSearch : public ::testing::Test {
protected:
    void SetUp() override {
        realProgramFolder_ = platform::programFolder();
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        oldFolder_ = fs::current_path();
        platform::setProgramFolder(folder_.root() / "prog");
        fs::create_directories(folder_.root() / "prog");
        fs::create_directories(folder_.root() / "work");
        // PATH is replaced, not extended, so no program installed on the machine can satisfy a
        // search.
        fs::current_path(folder_.root() / "work");
        ::setenv("PATH", (folder_.root() / "bin").c_str(), 1);
    }
    // Restores the three saved values; without this, later tests would search this test's folders
    // and run from its work folder.
    void TearDown() override {
        platform::setProgramFolder(realProgramFolder_);
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::current_path(oldFolder_);
    }
    // Creates a file with content #, adding the owner's execute bit unless runnable is false,
    // since only runnable files count as programs.
    fs::path makeProgram(const fs::path& relative, bool runnable = true) {
        fs::path file = folder_.makeFile(relative, "#");
        if (runnable) fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
        return file;
    }
    TemporaryFolder folder_;

private:
    fs::path realProgramFolder_;
    std::string oldPath_;
    fs::path oldFolder_;
};

// The .exe suffix and the case of the name are both ignored, so makesis.EXE finds bin/Makesis.
TEST_F(ProgramSearch, aWindowsNameFindsTheFileWithoutExtensionAndCase) {
    fs::path program = makeProgram("bin/Makesis");
    EXPECT_EQ(platform::findProgram("makesis.EXE"), program);
    EXPECT_EQ(platform::findProgram("MAKESIS"), program);
}

// A name without extension also matches a file that has .exe added.
TEST_F(ProgramSearch, aNameWithoutExtensionFindsTheExeFile) {
    fs::path program = makeProgram("bin/bmconv.exe");
    EXPECT_EQ(platform::findProgram("bmconv"), program);
}

TEST_F(ProgramSearch, aFileWithoutTheRunBitIsNoProgram) {
    makeProgram("bin/tool", false);
    EXPECT_FALSE(platform::findProgram("tool.exe").has_value());
}

// Programs are added from lowest to highest priority: with bin and work both holding tool, work
// wins; once prog holds one too, prog wins.
TEST_F(ProgramSearch, looksInTheProgramFolderThenTheCurrentFolderThenThePath) {
    makeProgram("bin/tool");
    fs::path inWork = makeProgram("work/tool");
    EXPECT_EQ(platform::findProgram("tool"), inWork);
    fs::path inProgramFolder = makeProgram("prog/tool");
    EXPECT_EQ(platform::findProgram("tool"), inProgramFolder);
}

// A name with a folder, with either slash kind, is looked up under the current folder only,
// ignoring case and .exe, and never along PATH.
TEST_F(ProgramSearch, aNameWithAFolderIsTakenFromTheCurrentFolderOnly) {
    makeProgram("bin/sub/tool");
    fs::path program = makeProgram("work/Sub/tool");
    EXPECT_EQ(platform::findProgram("sub/tool.exe"), program);
    EXPECT_EQ(platform::findProgram("sub\\tool"), program);
    EXPECT_FALSE(platform::findProgram("other/tool").has_value());
}

// The folder a program is to run in takes the current folder's place, for bare names and names with a
// folder alike; the program folder still comes first.
TEST_F(ProgramSearch, aFolderGivenStandsForTheCurrentFolder) {
    // work, the current folder, also holds tool and sub/helper, to show it is no longer consulted
    // once run is given.
    const fs::path run = folder_.root() / "run";
    makeProgram("work/tool");
    makeProgram("work/sub/helper");
    const fs::path inRun = makeProgram("run/tool");
    const fs::path helper = makeProgram("run/Sub/helper");
    EXPECT_EQ(platform::findProgram("tool", run), inRun);
    EXPECT_EQ(platform::findProgram("sub\\helper", run), helper);
    const fs::path inProgramFolder = makeProgram("prog/tool");
    EXPECT_EQ(platform::findProgram("tool", run), inProgramFolder);
}

// An empty name finds nothing.
TEST_F(ProgramSearch, aMissingProgramIsNotFound) {
    EXPECT_FALSE(platform::findProgram("nothing.exe").has_value());
    EXPECT_FALSE(platform::findProgram("").has_value());
}

// Wraps text in double quotes with no escaping of quotes or backslashes inside it.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

struct CaptureRow {
    std::string name;
    std::string out;  // escaped as the child unescapes it
    Lines outLines;
};

class RunAndCaptureLines : public ::testing::TestWithParam<CaptureRow> {};

// The ANSI code page is set to CP1251 so the child's bytes are decoded as that code page. Both
// lists start with a stale line to show their content is replaced, not appended to. A false result
// means the child started.
TEST_P(RunAndCaptureLines, splitsTheOutputAsWindowsTextLines) {
    platform::setAnsiCodePage("CP1251");
    Lines out{"old"};
    Lines err{"old"};
    ASSERT_FALSE(platform::RunAndCapture(kChildName + " write " + quoted(GetParam().out) + " \"e\"", out, err));
    EXPECT_EQ(out, GetParam().outLines);
    EXPECT_EQ(err, Lines{"e"});
}

// CR LF, a lone CR and a lone LF each end one line; a break at the very end adds no empty line; a
// NUL ends the text, so c and d after it are dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, RunAndCaptureLines,
    ::testing::Values(CaptureRow{"cr_lf_cr_and_lf_each_end_a_line", "a\\r\\nb\\rc\\nd", {"a", "b", "c", "d"}},
                      CaptureRow{"a_final_break_adds_no_empty_line", "last\\r\\n", {"last"}},
                      CaptureRow{"output_without_a_final_break_keeps_its_last_line", "one\\ntwo", {"one", "two"}},
                      CaptureRow{"empty_lines_inside_stay", "\\n\\nx", {"", "", "x"}},
                      CaptureRow{"a_nul_ends_the_text", "a\\nb\\0c\\nd", {"a", "b"}},
                      CaptureRow{"no_output_gives_no_lines", "", {}},
                      CaptureRow{"code_page_bytes_are_decoded", "\\xB9 1", {"№ 1"}}),
    RowName());

// A child that fills standard error while its standard output is still unread must not block, so
// both streams have to be drained as they fill. The expected count, 1024 * 1024 / 16, is 65536
// lines.
TEST(RunAndCapture, aChildFillingStandardErrorFirstNeverStalls) {
    Lines out;
    Lines err;
    ASSERT_FALSE(platform::RunAndCapture(kChildName + " stderr-first 1024", out, err));
    EXPECT_EQ(err.size(), 1024u * 1024 / 16);
    EXPECT_EQ(err.front(), "err 1000000000");
    EXPECT_EQ(out, (Lines{"out 1", "out 2"}));
}

// Only the variables that choose the locale (and so the code page) reach the child, and only when set.
TEST(RunAndCapture, theChildSeesAnEmptyEnvironmentButForTheLocale) {
    using test_support::ScopedVariable;
    // Set in the parent yet absent from the child's list; LC_MESSAGES also names a locale but is
    // not among the variables passed on.
    const ScopedVariable secret("PLATFORM_TEST_SECRET", "visible");
    const ScopedVariable messages("LC_MESSAGES", "ru_RU.UTF-8");
    // Sets LC_ALL, LC_CTYPE, LANG and LOCPATH together, or unsets all four for nullopt, and
    // returns the environment the child lists.
    const auto childSees = [](const std::optional<std::string>& value) {
        const ScopedVariable all("LC_ALL", value);
        const ScopedVariable ctype("LC_CTYPE", value);
        const ScopedVariable lang("LANG", value);
        const ScopedVariable path("LOCPATH", value ? std::optional<std::string>("/opt/locales") : std::nullopt);
        Lines out;
        Lines err;
        EXPECT_FALSE(platform::RunAndCapture(kChildName + " environment", out, err));
        return out;
    };
    // With none set the child sees no variable at all; with all set it sees exactly those four.
    EXPECT_EQ(childSees(std::nullopt), Lines{"count=0"});
    EXPECT_EQ(childSees("ru_RU.CP1251"), (Lines{"LC_ALL=ru_RU.CP1251", "LC_CTYPE=ru_RU.CP1251", "LANG=ru_RU.CP1251",
                                                "LOCPATH=/opt/locales", "count=4"}));
}

TEST(RunAndCapture, argumentsArriveSplitByTheWindowsRules) {
    Lines out;
    Lines err;
    // The command line is split by the Windows rules, not by a shell, so $HOME;x arrives
    // unchanged.
    ASSERT_FALSE(platform::RunAndCapture(kChildName + " args \"two words\" a\\\"b $HOME;x", out, err));
    EXPECT_EQ(out, (Lines{"two words", "a\"b", "$HOME;x"}));
}

TEST(RunAndCapture, runsInTheCurrentFolder) {
    TemporaryFolder folder;
    fs::path before = fs::current_path();
    fs::current_path(folder.root());
    Lines out;
    Lines err;
    // The child is named by its full quoted path, so nothing depends on searching from the
    // temporary folder; the old folder is restored before the assertions.
    const auto notStarted = platform::RunAndCapture(quoted(TEST_CHILD) + " cwd", out, err);
    fs::current_path(before);
    ASSERT_FALSE(notStarted);
    EXPECT_EQ(out, Lines{folder.root().string()});
}

// Given a working folder, the bare name child-copy is found there, the child runs there, and the
// caller's current folder stays unchanged.
TEST(RunAndCapture, runsInTheWorkingFolderGivenAndFindsItsProgramThere) {
    TemporaryFolder folder;
    const fs::path run = folder.root() / "run";
    fs::create_directories(run);
    fs::copy_file(TEST_CHILD, run / "child-copy");
    fs::permissions(run / "child-copy", fs::perms::owner_exec, fs::perm_options::add);
    const fs::path before = fs::current_path();
    Lines out;
    Lines err;
    ASSERT_FALSE(platform::RunAndCapture("child-copy cwd", run, out, err));
    EXPECT_EQ(out, Lines{run.string()});
    EXPECT_EQ(fs::current_path(), before);
}

// A failed start reports the program path and the system error text, for a missing program and for
// an executable file of no known format; an empty command also fails, and none of the three
// touches the caller's lists.
TEST(RunAndCapture, aProgramThatCannotBeStartedSaysWhyAndLeavesBothListsAsTheyWere) {
    TemporaryFolder folder;
    folder.makeFile("garbage", "neither a program nor a script");
    fs::permissions(folder.root() / "garbage", fs::perms::owner_exec, fs::perm_options::add);
    Lines out{"kept out"};
    Lines err{"kept err"};
    const auto missing = platform::RunAndCapture("no-such-program-here pakvue.pkg", out, err);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->path, "no-such-program-here");
    EXPECT_EQ(missing->reason, "No such file or directory");
    const auto garbage = platform::RunAndCapture("garbage", folder.root(), out, err);
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->reason, "Exec format error");
    EXPECT_TRUE(platform::RunAndCapture("", out, err));
    EXPECT_EQ(out, Lines{"kept out"});
    EXPECT_EQ(err, Lines{"kept err"});
}

// kill with signal 0 only checks that the process exists; ESRCH means no such process, so a zombie
// still counts as present until it is reaped.
bool processIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The working folder is asked as work while the folder on disk is Work, so it is matched ignoring
// case; the child writes its current folder into cwd.txt there.
TEST(RunAndWait, givesTheExitCodeAndUsesTheWorkingFolder) {
    TemporaryFolder folder;
    fs::create_directory(folder.root() / "Work");
    auto outcome = platform::runAndWait(TEST_CHILD, "to-file cwd.txt cwd", folder.root() / "work", std::nullopt);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.endedInTime);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "Work" / "cwd.txt"), (folder.root() / "Work").string() + "\n");
    EXPECT_EQ(platform::runAndWait(TEST_CHILD, "exit 7", folder.root(), 5000ms).exitCode, 7);
}

// runAndWait hands the caller's environment to the child, including variables that RunAndCapture
// does not pass on.
TEST(RunAndWait, passesTheCallersEnvironment) {
    TemporaryFolder folder;
    ::setenv("PLATFORM_TEST_VALUE", "handed on", 1);
    auto outcome = platform::runAndWait(TEST_CHILD, "to-file env.txt environment", folder.root(), std::nullopt);
    ASSERT_TRUE(outcome.endedInTime);
    EXPECT_NE(TemporaryFolder::contentOf(folder.root() / "env.txt").find("PLATFORM_TEST_VALUE=handed on\n"),
              std::string::npos);
}

// After the 100 ms time-out the child is still alive and handed back; terminate ends and reaps it,
// after which pid reports -1.
TEST(RunAndWait, aTimeOutHandsBackTheRunningChildWhichTerminateReaps) {
    TemporaryFolder folder;
    auto outcome = platform::runAndWait(TEST_CHILD, "sleep 20000", folder.root(), 100ms);
    ASSERT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.endedInTime);
    ASSERT_TRUE(outcome.stillRunning.has_value());
    pid_t pid = outcome.stillRunning->pid();
    EXPECT_FALSE(processIsGone(pid));
    outcome.stillRunning->terminate();
    EXPECT_TRUE(processIsGone(pid));
    EXPECT_EQ(outcome.stillRunning->pid(), -1);
}

// Moving the handle out and letting the moved-to object leave scope must end and reap the child,
// so no process outlives its handle.
TEST(RunAndWait, aRunningChildEndsWithItsHandle) {
    TemporaryFolder folder;
    pid_t pid = -1;
    {
        auto outcome = platform::runAndWait(TEST_CHILD, "sleep 20000", folder.root(), 10ms);
        ASSERT_TRUE(outcome.stillRunning.has_value());
        platform::RunningProcess moved = std::move(*outcome.stillRunning);
        pid = moved.pid();
    }
    EXPECT_TRUE(processIsGone(pid));
}

// A zero wait returns at once with no exit code while the child sleeps; a longer wait then gives
// exit code 0, reaps the child and clears the pid.
TEST(RunAndWait, aChildStillRunningCanBeWaitedForAgain) {
    TemporaryFolder folder;
    auto outcome = platform::runAndWait(TEST_CHILD, "sleep 50", folder.root(), 0ms);
    ASSERT_TRUE(outcome.stillRunning.has_value());
    EXPECT_FALSE(outcome.stillRunning->waitFor(0ms).has_value());
    pid_t pid = outcome.stillRunning->pid();
    EXPECT_EQ(outcome.stillRunning->waitFor(10s), 0);
    EXPECT_EQ(outcome.stillRunning->pid(), -1);
    EXPECT_TRUE(processIsGone(pid));
}

// Neither a missing program nor a missing working folder starts anything.
TEST(RunAndWait, aMissingProgramOrFolderDoesNotStart) {
    TemporaryFolder folder;
    EXPECT_FALSE(platform::runAndWait(folder.root() / "missing.exe", "", folder.root(), std::nullopt).started);
    EXPECT_FALSE(platform::runAndWait(TEST_CHILD, "exit 0", folder.root() / "missing", std::nullopt).started);
}

// Polls the condition up to 500 times, 10 ms apart, about five seconds in all, before giving up.
template <class Condition>
bool becomesTrue(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(LaunchDetached, startsTheProgramWithTheExtraArgumentAndLeavesNoZombie) {
    TemporaryFolder folder;
    fs::path marker = folder.root() / "picture with blanks.bmp";
    // The marker path holds blanks yet must reach the child as the single argument naming the file
    // it creates.
    ASSERT_TRUE(platform::launchDetached(quoted(TEST_CHILD) + " touch 50", marker.string()));
    EXPECT_TRUE(becomesTrue([&] { return fs::exists(marker); }));
    // Gone and reaped: a child still ending after its marker is no zombie yet, and would be the next test's.
    EXPECT_TRUE(becomesTrue([] { return test_support::childProcessStates().empty(); }));
}

// Each command names a program that cannot be found or started, including the system paint program
// name with a search path holding no editor to stand in, and an empty command; none may leave a
// child behind.
TEST(LaunchDetached, failsWhenTheProgramCannotStartAndLeavesNothingRunning) {
    TemporaryFolder folder;
    test_support::ScopedSearchPath path(folder.root());  // no picture editor to stand in for the system's paint program
    EXPECT_FALSE(platform::launchDetached("no-such-editor.exe", "file.bmp"));
    EXPECT_FALSE(platform::launchDetached("\"/no/such folder/editor\" -x", "file.bmp"));
    EXPECT_FALSE(platform::launchDetached("/no/such folder/editor -x", "file.bmp"));
    EXPECT_FALSE(platform::launchDetached(std::string(platform::kSystemPaintProgram), "file.bmp"));
    EXPECT_FALSE(platform::launchDetached("", "file.bmp"));
    EXPECT_TRUE(test_support::childProcessStates().empty());
}

// "{root}" in a row stands for the test's folder.
std::string withRoot(std::string text, const fs::path& root) {
    // Replaces every {root}, searching again from the start each time; 6 is the length of {root}.
    for (auto at = text.find("{root}"); at != std::string::npos; at = text.find("{root}"))
        text.replace(at, 6, root.string());
    return text;
}

struct LaunchRow {
    std::string name;
    std::string editorFile;   // below the test's folder, whose "bin" is the PATH
    std::string command;      // "{editor}" is the editor's path quoted, "{root}" the test's folder
    std::string argument;
    Lines received;           // what the editor got after its own name
};

class LaunchDetachedArguments : public ::testing::TestWithParam<LaunchRow> {};

// The last argument is handed on as one argument exactly as it is: were it joined into the command line
// and split again, or given to a shell, its quotes, blanks, "$", ";" and backticks would change it.
TEST_P(LaunchDetachedArguments, theEditorGetsItsWordsThenTheArgumentAndNoShellRuns) {
    // The search path is only the test's bin folder, so a bare command resolves only to editors
    // installed there.
    TemporaryFolder folder;
    test_support::ScopedSearchPath path(folder.root() / "bin");
    const LaunchRow& row = GetParam();
    // The recording editor keeps each argument list it is started with, read back later through
    // recordedLaunches.
    fs::path editor = test_support::installRecordingEditor(folder.root() / row.editorFile);
    std::string command = withRoot(row.command, folder.root());
    // {editor} becomes the editor path quoted by quoteArgument, so folder names with blanks or
    // quotes stay one word; 8 is the length of {editor}.
    if (auto at = command.find("{editor}"); at != std::string::npos)
        command.replace(at, 8, platform::quoteArgument(editor.string()));

    ASSERT_TRUE(platform::launchDetached(command, withRoot(row.argument, folder.root())));

    // Waiting until no child remains means the editor has ended, and so finished recording, before
    // its record is read.
    ASSERT_TRUE(becomesTrue([] { return test_support::childProcessStates().empty(); }));
    Lines expected;
    for (const auto& word : row.received) expected.push_back(withRoot(word, folder.root()));
    // Exactly one launch must be recorded, holding the command's own words followed by the
    // argument.
    EXPECT_EQ(test_support::recordedLaunches(editor), std::vector<Lines>{expected});
    // Each of these files could only appear if a shell acted on the hostile path's semicolon,
    // backticks or $().
    for (const char* trace : {"shell-ran-1", "shell-ran-2", "shell-ran-3"})
        EXPECT_FALSE(fs::exists(folder.root() / trace)) << trace;
}

// Carries double and single quotes, blanks, $, semicolons, backticks and $(), each of which a
// shell would act on.
const std::string kHostilePath = "{root}/my \"best\" pictures/$HOME;touch {root}/shell-ran-1;"
                                 "`touch {root}/shell-ran-2`$(touch {root}/shell-ran-3) 'x'.bmp";

// In the unquoted rows the command's blanks are read as part of the program's path until an
// existing program is reached, and the remaining words become its arguments; the last row shows
// the system paint name replaced by a known editor found on the search path.
INSTANTIATE_TEST_SUITE_P(
    Rows, LaunchDetachedArguments,
    ::testing::Values(
        LaunchRow{"an_editor_in_a_folder_with_blanks", "Picture Editors/paint it", "{editor}", "{root}/Top1.bmp",
                  {"{root}/Top1.bmp"}},
        LaunchRow{"an_editor_folder_holding_quotes", "the \"good\" editor/edit", "{editor}", "{root}/Back.bmp",
                  {"{root}/Back.bmp"}},
        LaunchRow{"an_editor_command_with_quoted_words_of_its_own", "editor",
                  "{editor} -n  \"two words\" say\\\"hi\\\"", "{root}/Top1.bmp",
                  {"-n", "two words", "say\"hi\"", "{root}/Top1.bmp"}},
        LaunchRow{"a_path_with_blanks_quotes_dollar_semicolons_and_backticks", "editor", "{editor}", kHostilePath,
                  {kHostilePath}},
        LaunchRow{"a_path_ending_in_a_backslash", "editor", "{editor}", "{root}\\dir\\", {"{root}\\dir\\"}},
        LaunchRow{"an_empty_path_gives_one_empty_argument", "editor", "{editor}", "", {""}},
        LaunchRow{"an_unquoted_editor_in_a_folder_named_with_a_blank", "My Editor/paint", "{root}/My Editor/paint",
                  "{root}/Top1.bmp", {"{root}/Top1.bmp"}},
        LaunchRow{"an_unquoted_windows_path_with_blanks", "Program Files/Paint/paint.exe",
                  "{root}\\Program Files\\Paint\\paint.exe", "{root}/Top1.bmp", {"{root}/Top1.bmp"}},
        LaunchRow{"an_unquoted_path_with_a_run_of_blanks_and_words_of_its_own", "Picture  Editors/paint it",
                  "{root}/Picture  Editors/paint it -n \"two words\"", "{root}/Top1.bmp",
                  {"-n", "two words", "{root}/Top1.bmp"}},
        LaunchRow{"a_missing_system_paint_program_is_stood_in_for_by_a_known_editor", "bin/pinta", "mspaint.exe",
                  "{root}/Top1.bmp", {"{root}/Top1.bmp"}}),
    RowName());

TEST(LaunchDetached, aSystemPaintProgramThatExistsIsTheOneStarted) {
    TemporaryFolder folder;
    test_support::ScopedSearchPath path(folder.root());
    const fs::path paint = test_support::installRecordingEditor(folder.root() / "MSPaint.exe");
    const fs::path standIn = test_support::installRecordingEditor(folder.root() / "kolourpaint");
    ASSERT_TRUE(platform::launchDetached("mspaint", "x.bmp"));
    ASSERT_TRUE(becomesTrue([] { return test_support::childProcessStates().empty(); }));
    EXPECT_EQ(test_support::recordedLaunches(paint), std::vector<Lines>{{"x.bmp"}});
    EXPECT_TRUE(test_support::recordedLaunches(standIn).empty());
}

}  // namespace
