#pragma once
// The converter's exit status: the classic error numbers of the tool, so scripts that test them go on
// working, and what a failed step reports.

#include <string>

namespace bmconv {

enum class ExitCode : int {
    success = 0,
    badArgument = 2,
    noSuchFile = 3,
    badSourceFile = 4,
    cannotCreate = 5,
    badCommandFile = 6,
    countMismatch = 7,
    tooManyArguments = 8,
    decompressionError = 11,
    invalidMode = 12,
    alphaMissing = 15,
    alphaWrongSize = 16,
};

struct Failure {
    ExitCode code = ExitCode::badArgument;
    std::string message;  // names the file or word concerned and what is wrong
};

}  // namespace bmconv
