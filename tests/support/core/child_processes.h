#pragma once
// Processes as /proc shows them: the children of a process (one that has ended but is not reaped yet
// among them), and whether a process has taken a signal into its own hands.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The name in parentheses may hold blanks and parentheses itself: the fields follow the last ")".
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        std::string state;
        pid_t parentOfEntry = 0;
        rest >> state >> parentOfEntry;
        if (parentOfEntry == parent) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

// Whether the process has a handler of its own for the signal (its "SigCgt" mask in /proc).
inline bool catchesSignal(pid_t process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1U;
    }
    return false;
}
