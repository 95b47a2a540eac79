#pragma once
// Starting one of our programs for a whole-process benchmark: under Qt's offscreen platform, with the
// given Windows folder and the rest of the caller's environment, its output thrown away unless the
// caller takes its error output; ending or waiting for it with the processor time it used; and its peak
// memory.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench_support {

// What a benchmark may add to a start: variables ("NAME=value") that replace the caller's of the same
// name, and a descriptor that takes the child's error output instead of /dev/null.
struct ChildExtras {
    std::vector<std::string> environment;
    int errorOutput = -1;
};

// The child's process id, or -1 when it cannot be started.
inline pid_t startOffscreen(const std::string& program, std::vector<std::string> arguments,
                            const std::filesystem::path& windows, const ChildExtras& extras = {}) {
    std::vector<std::string> added{"QT_QPA_PLATFORM=offscreen", "WINDIR=" + windows.string()};
    added.insert(added.end(), extras.environment.begin(), extras.environment.end());
    auto replaced = [&](std::string_view text) {
        return std::any_of(added.begin(), added.end(), [&](const std::string& variable) {
            return text.starts_with(std::string_view(variable).substr(0, variable.find('=') + 1));
        });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!replaced(*entry)) environment.push_back(*entry);
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (extras.errorOutput >= 0) posix_spawn_file_actions_adddup2(&actions, extras.errorOutput, STDERR_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Ends the child first when `end` is set, reaps it and gives the processor time it used (user and system).
inline double reapCpuMs(pid_t pid, bool end) {
    if (end) ::kill(pid, SIGKILL);
    rusage usage{};
    ::wait4(pid, nullptr, 0, &usage);
    auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The high-water mark of a process's resident memory ("VmHWM") in a copy of its /proc status, in MiB. The
// rusage of a spawned child cannot tell it: its maximum starts from the benchmark's own.
inline double peakMiBOf(const std::string& status) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

}  // namespace bench_support
