#pragma once
// The run-time library's stop that the core throws on a failed folder change or text-file write: it
// ends the handler that was running with the run-time library's box, and the program goes on.

#include "platform/core/runtime_stop.h"

#include <filesystem>

namespace glimra {

using RuntimeStop = platform::RuntimeStop;

// The Windows error code for a failed system call's errno.
int runtimeErrorCode(int errnoValue);

// Throws RuntimeStop when the folder cannot be entered, with the code a change into it gives; the
// process's current folder stays as it is.
void stopUnlessEnterable(const std::filesystem::path& folder);

}  // namespace glimra
