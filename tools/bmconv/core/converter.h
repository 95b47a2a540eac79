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

// Reads and converts every picture first and writes the target only when all of them could be had,
// under a temporary name renamed into place; a failed pack leaves an old target as it was. A target
// that is one of the pictures is refused before anything is read.
RunReport runPack(const PackCommand& command);
// Writes every bitmap it can read and names each one it cannot; a picture that is the source file is
// refused before anything is read, and a file whose bitmaps share bytes, or would unpack into more than
// separate bitmaps can hold, before anything is written.
RunReport runUnpack(const UnpackCommand& command);
RunReport runSummary(const SummaryCommand& command);
RunReport runCommand(const Command& command);

}  // namespace bmconv
