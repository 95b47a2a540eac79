#pragma once
// What went wrong with a description, and where. The parsing and loading steps stop at the first
// fault, so they throw DescriptionError; compile() hands it to the caller as a value.

#include <stdexcept>
#include <string>

namespace makesis {

struct Diagnostic {
    int line = 0;      // 1-based line of the description; 0 when the fault belongs to no line
    std::string what;  // in words, naming the offending text
};

class DescriptionError : public std::runtime_error {
public:
    DescriptionError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }
    Diagnostic diagnostic() const { return {line_, what()}; }

private:
    int line_;
};

}  // namespace makesis
