#pragma once
// The run-time library's stop on a failed folder change or text-file write, carried as an exception
// from where it happens to the handler that was running; that handler shows the error box and ends,
// and the program goes on.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace glimra {

class RuntimeStop : public std::exception {
public:
    explicit RuntimeStop(int code) : code_(code), text_("Runtime error " + std::to_string(code)) {}
    // The error code, numbered as the Windows system numbers it (3 path not found, 5 access denied).
    int code() const { return code_; }
    // "Runtime error" and the code: the error box's text.
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int code_;
    std::string text_;
};

inline constexpr std::string_view kRuntimeStopTitle = "Error";

// The Windows error code for a failed system call's errno.
int runtimeErrorCode(int errnoValue);

// Throws RuntimeStop when the folder cannot be entered, with the code a change into it gives; the
// process's current folder stays as it is.
void stopUnlessEnterable(const std::filesystem::path& folder);

}  // namespace glimra
