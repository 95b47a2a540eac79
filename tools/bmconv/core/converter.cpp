#include "tools/bmconv/core/converter.h"

namespace bmconv {

void RunReport::fail(ExitCode failureCode, std::string message) {
    if (code == ExitCode::success) code = failureCode;
    errors.push_back(std::move(message));
}

RunReport runCommand(const Command& command) {
    return std::visit(
        [](const auto& job) -> RunReport {
            using Job = std::decay_t<decltype(job)>;
            if constexpr (std::is_same_v<Job, PackCommand>) return runPack(job);
            else if constexpr (std::is_same_v<Job, UnpackCommand>) return runUnpack(job);
            else return runSummary(job);
        },
        command);
}

}  // namespace bmconv
