#pragma once
// Runs the real bmconv executable as a process in a given folder and collects what it says.

#include "support/core/file_content.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct BmconvRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string textOfFile(const std::filesystem::path& file) { return test_support::contentOf(file); }

// The streams go to files in `scratch`, which must exist and differ from `folder`'s files.
inline BmconvRun runBmconv(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                           const std::filesystem::path& scratch) {
    const std::filesystem::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(BMCONV_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(BMCONV_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, textOfFile(outFile), textOfFile(errFile)};
}
