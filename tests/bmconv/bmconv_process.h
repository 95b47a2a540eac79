#pragma once
// Runs the real bmconv executable as a process in a given folder and collects what it says.

#include "support/core/file_content.h"
#include "support/core/peak_meter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct BmconvRun {
    int exitCode = -1;  // 128 + SIGALRM when it ran past its deadline
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // its own peak resident size
};

inline std::string textOfFile(const std::filesystem::path& file) { return test_support::contentOf(file); }

// The streams go to files in `scratch`, which must exist and differ from `folder`'s files. With a
// deadline, a run that goes on past it is ended.
inline BmconvRun runBmconv(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                           const std::filesystem::path& scratch, std::chrono::seconds deadline = {}) {
    const std::filesystem::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    const std::filesystem::path peakFile = scratch / "peak.txt";
    std::vector<std::string> words = test_support::meteredCommand(peakFile, deadline, BMCONV_EXECUTABLE, arguments);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, textOfFile(outFile), textOfFile(errFile),
            test_support::meteredPeakKilobytes(peakFile)};
}
