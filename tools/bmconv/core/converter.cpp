/*
 * Records failures in a report and hands a command to the runner for its kind; only pack and
 * unpack are given the command file name.
 */
#include "tools/bmconv/core/converter.h"

namespace bmconv {

void RunReport::fail(ExitCode failureCode, std::string message) {
    // Later failures add their messages but keep the first failure's code.
    if (code == ExitCode::success) code = failureCode;
    errors.push_back(std::move(message));
}

RunReport runCommand(const Command& command, const std::string& commandFile) {
    return std::visit(
        [&commandFile](const auto& job) -> RunReport {
            using Job = std::decay_t<decltype(job)>;
            if constexpr (std::is_same_v<Job, PackCommand>) return runPack(job, commandFile);
            else if constexpr (std::is_same_v<Job, UnpackCommand>) return runUnpack(job, commandFile);
            else return runSummary(job);
        },
        command);
}

}  // namespace bmconv
