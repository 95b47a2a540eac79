#pragma once
// The whole compile: read the description, parse it, find its sources, write the package. The package
// appears under its name only when it is whole; a failed compile leaves every file as it was.

#include "platform/core/expected.h"
#include "tools/makesis/core/diagnostic.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace makesis {

struct CompileRequest {
    std::filesystem::path description;
    std::filesystem::path searchFolder;  // -d; empty for none
    std::filesystem::path package;       // the output
};

struct CompileOutcome {
    bool written = false;
    Diagnostic error;                            // a fault of the description or its sources
    std::optional<platform::Error> writeError;   // or the package could not be written
    std::vector<std::string> notes;              // one per record, for -v
};

CompileOutcome compile(const CompileRequest& request);

}  // namespace makesis
