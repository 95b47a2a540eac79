#pragma once
// Carrying out a command on the files named in it, relative to the current folder. Nothing is printed
// here: the report holds the errors and, for a listing, the text to show.

#include "tools/bmconv/core/command.h"
#include "tools/bmconv/core/exit_codes.h"

#include <string>
#include <vector>

namespace bmconv {

struct RunReport {
    ExitCode code = ExitCode::success;  // of the first failure
    std::vector<std::string> errors;
    std::string output;

    void fail(ExitCode failureCode, std::string message);
};

// `commandFile` is the command file the words came from, as named (empty for words of the command
// line); no file a run writes may be it.
//
// Reads and converts every picture first and writes the target only when all of them could be had,
// under a temporary name renamed into place; a failed pack leaves an old target as it was. A target
// that is one of the pictures or the command file is refused before anything is read.
RunReport runPack(const PackCommand& command, const std::string& commandFile);
// Writes every bitmap it can read and names each one it cannot; a picture that is the source file or
// the command file is refused before anything is read, and a file whose bitmaps share bytes, or would
// unpack into more than separate bitmaps can hold, before anything is written.
RunReport runUnpack(const UnpackCommand& command, const std::string& commandFile);
RunReport runSummary(const SummaryCommand& command);
RunReport runCommand(const Command& command, const std::string& commandFile);

}  // namespace bmconv
