#pragma once
// A program's command line, read once at its start. The class library takes options of its own from
// the arguments it is given (-reverse, -style, -platform ...) and decodes the rest by the locale, losing
// bytes that are not text in it; our programs take none of its options and name files by whatever bytes
// they were given. So the library is handed the program's name alone, and the arguments stay as given.

#include <string>
#include <vector>

namespace platform::ui {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    // Every argument as given, the program's own name first.
    const std::vector<std::string>& all() const { return all_; }

    // What the application object is built from; it keeps them for its whole life.
    int& applicationArgc() { return applicationArgc_; }
    char** applicationArgv() { return applicationArgv_; }

private:
    std::vector<std::string> all_;
    std::string programName_;
    int applicationArgc_ = 1;
    char* applicationArgv_[2];
};

}  // namespace platform::ui
