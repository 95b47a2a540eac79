#pragma once
// The whole compile: read the description, parse it, load its sources, write the package bytes.
// Nothing is written to disk here; the caller saves the bytes.

#include "tools/makesis/core/diagnostic.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace makesis {

struct CompileRequest {
    std::filesystem::path description;
    std::filesystem::path searchFolder;  // -d; empty for none
};

struct CompileOutcome {
    std::optional<std::vector<std::uint8_t>> package;  // set on success
    Diagnostic error;                                   // when there is no package
    std::vector<std::string> notes;                     // one per record, for -v
};

CompileOutcome compile(const CompileRequest& request);

}  // namespace makesis
