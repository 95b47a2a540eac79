#pragma once
// Starting a child without a shell: the one place that starts children (posix_spawn, or fork and exec
// for a child that must end with its parent).

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct SpawnRequest {
    std::filesystem::path program;         // found already; started as it is
    std::vector<std::string> arguments;    // after the program's own name
    bool emptyEnvironment = false;         // but for the locale's variables; else the caller's
    std::filesystem::path workFolder;      // empty: the caller's current folder
    int standardOutput = -1;               // -1: the caller's
    int standardError = -1;                // -1: the caller's
    // Killed when its parent ends, however it ends (kill -9 included): the parent-death signal, which the
    // system sends when the thread that started the child ends, so start such a child from the main thread.
    bool endsWithParent = false;
};

// The child's id, or nothing when it could not be started. Standard input is always /dev/null.
std::optional<pid_t> spawnChild(const SpawnRequest& request);

// Waits for the child to end and gives its exit code (128 + the signal when a signal ended it).
int waitForChild(pid_t pid);

}  // namespace platform
