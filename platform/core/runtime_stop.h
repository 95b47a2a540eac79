#pragma once
// The run-time library's stop: a failed folder change or text-file write throws it from where it
// happens; the handler boundary (qt/handler_boundary) ends the handler that was running with the
// run-time library's box, and the program goes on.

#include <exception>
#include <string>

namespace platform {

class RuntimeStop : public std::exception {
public:
    explicit RuntimeStop(int code) : code_(code), text_("Runtime error " + std::to_string(code)) {}
    // The error code, numbered as the Windows system numbers it (3 path not found, 5 access denied).
    int code() const { return code_; }
    // "Runtime error" and the code: the box's text.
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int code_;
    std::string text_;
};

}  // namespace platform
