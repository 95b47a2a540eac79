#pragma once
// Names as command files write them ("Avkon\000.bmp") to local paths, with Windows' letter-case rule.

#include "platform/core/expected.h"

#include <filesystem>
#include <string>

namespace bmconv {

// The existing file the name means, found without regard to case; else why there is none, in words that
// follow the name ("no such file", "is a pipe, not a file").
platform::Expected<std::filesystem::path> existingFile(const std::string& name);
// Where a file of that name is written; the platform's writers find an existing file or folder of the
// name without regard to case.
std::filesystem::path outputFile(const std::string& name);
// "Pic\x.bmp" -> "Pic\x-alpha.bmp": the companion picture of an alpha channel.
std::string alphaCompanionName(const std::string& name);

}  // namespace bmconv
