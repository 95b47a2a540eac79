#pragma once
// Starting outside programs. A command line is split into arguments by the Windows command-line rules
// and never handed to a shell.

#include "expected.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// Windows rules: blanks separate, double quotes group, backslashes escape only before a quote.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The text in double quotes, with the backslashes and quotes it holds escaped so that splitCommandLine
// gives it back as exactly one argument.
std::string quoteArgument(std::string_view text);

// "X.exe" is the file "X.exe" or "X" (letters compared without case). Looks in the program folder,
// the current folder, then PATH; a name holding a folder is taken relative to the current folder.
std::optional<std::filesystem::path> findProgram(std::string_view name);
// The same with `currentFolder` standing for the current folder (and for PATH's empty entries): the
// folder a program is to run in, so that it is found as a start from that folder would find it.
std::optional<std::filesystem::path> findProgram(std::string_view name, const std::filesystem::path& currentFolder);

// The Windows system's paint program, the first-run picture editor.
inline constexpr std::string_view kSystemPaintProgram = "mspaint.exe";

// True when the command line's first word is the system's paint program by its bare name.
bool namesSystemPaintProgram(std::string_view commandLine);

// The desktop's picture editor standing in for the system's paint program: the first known one found.
std::optional<std::filesystem::path> findPictureEditor();

struct CommandProgram {
    std::filesystem::path program;
    std::vector<std::string> arguments;  // the words after it
};

// The program a command line starts, found as the Windows launch finds it: the first word; when that
// names no program, each longer stretch of the line that ends before a blank, in turn, as long as it
// holds no quote, so "/opt/My Editor/paint -x" starts unquoted. Where the system's paint program does
// not exist, the desktop's picture editor starts in its place.
std::optional<CommandProgram> findCommandProgram(std::string_view commandLine);

// Runs the command line in the current folder with an empty environment (but for the locale's variables,
// which carry the ANSI code page) and no standard input, drains
// standard output and standard error together, and waits without limit. The lines are the bytes in the
// ANSI code page decoded to UTF-8, split at CR LF, CR or LF; a final break adds no empty line; a NUL
// ends the text. When the program cannot be started, gives why (the program named, the system's reason)
// and leaves both lists as they were.
std::optional<Error> RunAndCapture(std::string_view commandLine, std::vector<std::string>& outLines,
                                   std::vector<std::string>& errLines);
// The same run in `workFolder`, which also stands for the current folder in the program's search;
// the process's own current folder stays as it is.
std::optional<Error> RunAndCapture(std::string_view commandLine, const std::filesystem::path& workFolder,
                                   std::vector<std::string>& outLines, std::vector<std::string>& errLines);

// A started child that has not been waited for to its end.
class RunningProcess {
public:
    explicit RunningProcess(pid_t pid) : pid_(pid) {}
    RunningProcess(RunningProcess&& other) noexcept;
    RunningProcess& operator=(RunningProcess&& other) noexcept;
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    ~RunningProcess();  // ends and reaps a child still running

    void terminate();   // kills and reaps it
    // The exit code when it ends within the time (it is then reaped and this holds no child), else nothing.
    std::optional<int> waitFor(std::chrono::milliseconds time);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

struct RunOutcome {
    bool started = false;
    bool endedInTime = false;
    int exitCode = -1;                        // when it ended
    std::optional<RunningProcess> stillRunning;  // when the time-out passed first
};

// Whether a child may outlive this process: one that stands in for part of it (a helper whose results
// only this process takes) is killed when this process ends, however it ends.
enum class ChildLifetime { Own, EndsWithParent };

// Run and wait: program path, argument text (split by the Windows rules), working folder, the caller's
// environment; no time-out waits to the end. A child that ends with its parent is started from the main
// thread only (the system ends it when the thread that started it ends).
RunOutcome runAndWait(const std::filesystem::path& program, std::string_view arguments,
                      const std::filesystem::path& workFolder,
                      std::optional<std::chrono::milliseconds> timeout,
                      ChildLifetime lifetime = ChildLifetime::Own);

// Starts a program that is not waited for (an editor); it leaves no zombie. The program is found by
// findCommandProgram, its words split by the Windows rules, and `lastArgument` follows as one argument
// of its own, even when empty, so no character of it (blanks, quotes, "$", ";") can change what runs or
// how it is split. False when it cannot start.
bool launchDetached(std::string_view commandLine, std::string_view lastArgument);

}  // namespace platform
