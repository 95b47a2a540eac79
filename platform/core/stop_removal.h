#pragma once
// A tool stopped from outside (Ctrl-C, kill, the end of its terminal) removes the temporary files it
// was writing and ends as the signal ends a process: nothing half-written is left beside its outputs.

#include <filesystem>
#include <sys/types.h>

namespace platform {

// Called once at a tool's start. SIGINT, SIGTERM and SIGHUP then remove every temporary file standing
// under its name and end the process by the same signal; a signal the tool was started to ignore (as
// under nohup) stays ignored. kill -9 cannot be caught.
void removeTemporariesWhenStopped();

// The create of a temporary file that a stop removes while it stands under its name. In a program
// that has not called removeTemporariesWhenStopped it is a plain open.
class RemovedWhenStopped {
public:
    RemovedWhenStopped() = default;
    RemovedWhenStopped(const RemovedWhenStopped&) = delete;
    RemovedWhenStopped& operator=(const RemovedWhenStopped&) = delete;
    ~RemovedWhenStopped() { release(); }

    // open(path, flags, mode), the name noted before the file exists; -1 and errno as open gives them.
    int create(const std::filesystem::path& path, int flags, mode_t mode);
    // The name no longer needs removing: the file was renamed into place or removed.
    void release();

private:
    int slot_ = -1;
};

}  // namespace platform
