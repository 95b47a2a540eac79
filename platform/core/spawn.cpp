#include "spawn.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// The code page lives in the locale here, not in the system as on Windows: a child run with an "empty"
// environment still gets the variables that choose the locale, and LOCPATH where that locale was built
// into a folder of its own, so it reads the files its parent wrote. Nothing else of the caller's.
class LocaleOnlyEnvironment {
public:
    LocaleOnlyEnvironment() {
        for (const char* name : kNames) {
            if (const char* value = std::getenv(name)) variables_.push_back(std::string(name) + "=" + value);
        }
        for (auto& variable : variables_) pointers_.push_back(variable.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    static constexpr std::array kNames{"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"};
    std::vector<std::string> variables_;
    std::vector<char*> pointers_;
};

}  // namespace

std::optional<pid_t> spawnChild(const SpawnRequest& request) {
    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (request.standardOutput >= 0) {
        ::posix_spawn_file_actions_adddup2(actions.get(), request.standardOutput, STDOUT_FILENO);
    }
    if (request.standardError >= 0) {
        ::posix_spawn_file_actions_adddup2(actions.get(), request.standardError, STDERR_FILENO);
    }
    if (!request.workFolder.empty()) ::posix_spawn_file_actions_addchdir_np(actions.get(), request.workFolder.c_str());

    std::string programText = request.program.string();
    std::vector<char*> argv{programText.data()};
    std::vector<std::string> arguments = request.arguments;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    LocaleOnlyEnvironment localeOnly;

    pid_t pid = -1;
    int failed = ::posix_spawn(&pid, programText.c_str(), actions.get(), nullptr, argv.data(),
                               request.emptyEnvironment ? localeOnly.get() : environ);
    if (failed != 0) {
        errno = failed;
        return std::nullopt;
    }
    return pid;
}

int waitForChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace platform
