#pragma once
// Starting a tool under the peak meter (peak_meter/ beside this file): the command words, and the
// tool's own peak resident size read back afterwards.

#include "support/core/file_content.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The words to run: the meter first, then `program` and its arguments. No deadline when it is zero.
inline std::vector<std::string> meteredCommand(const std::filesystem::path& report, std::chrono::seconds deadline,
                                               const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{PEAK_METER, report.string(), std::to_string(deadline.count()), program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// What the meter wrote; 0 when it wrote nothing.
inline long meteredPeakKilobytes(const std::filesystem::path& report) { return std::atol(contentOf(report).c_str()); }

}  // namespace test_support
