#include "spawn.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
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

// The steps posix_spawn takes for a request, and the parent-death signal, which it cannot ask for: run
// in the child between fork and exec, so only calls that are safe there. The errno of the step that
// failed goes back through `report`.
[[noreturn]] void becomeChild(const SpawnRequest& request, pid_t parent, char* const argv[], char* const envp[],
                              int report) {
    int failure = 0;
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) failure = errno;
    // A parent that ended before the signal was asked for sends none: this child is an orphan already.
    if (failure == 0 && ::getppid() != parent) ::_exit(127);
    const int nothing = failure == 0 ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;  // its copy on 0 stays open
    if (failure == 0 && (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0)) failure = errno;
    if (failure == 0 && request.standardOutput >= 0 && ::dup2(request.standardOutput, STDOUT_FILENO) < 0)
        failure = errno;
    if (failure == 0 && request.standardError >= 0 && ::dup2(request.standardError, STDERR_FILENO) < 0)
        failure = errno;
    if (failure == 0 && !request.workFolder.empty() && ::chdir(request.workFolder.c_str()) != 0) failure = errno;
    if (failure == 0) {
        ::execve(argv[0], argv, envp);
        failure = errno;
    }
    [[maybe_unused]] const ssize_t written = ::write(report, &failure, sizeof failure);
    ::_exit(127);
}

std::optional<pid_t> forkChildEndingWithParent(const SpawnRequest& request, char* const argv[], char* const envp[]) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) becomeChild(request, parent, argv, envp, report[1]);
    const int forkFailure = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        errno = forkFailure;
        return std::nullopt;
    }
    int failure = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (got != static_cast<ssize_t>(sizeof failure)) return pid;  // the exec closed the pipe: it runs
    waitForChild(pid);
    errno = failure;
    return std::nullopt;
}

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
    std::string programText = request.program.string();
    std::vector<char*> argv{programText.data()};
    std::vector<std::string> arguments = request.arguments;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    LocaleOnlyEnvironment localeOnly;
    char** environment = request.emptyEnvironment ? localeOnly.get() : environ;
    if (request.endsWithParent) return forkChildEndingWithParent(request, argv.data(), environment);

    FileActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (request.standardOutput >= 0) {
        ::posix_spawn_file_actions_adddup2(actions.get(), request.standardOutput, STDOUT_FILENO);
    }
    if (request.standardError >= 0) {
        ::posix_spawn_file_actions_adddup2(actions.get(), request.standardError, STDERR_FILENO);
    }
    if (!request.workFolder.empty()) ::posix_spawn_file_actions_addchdir_np(actions.get(), request.workFolder.c_str());

    pid_t pid = -1;
    int failed = ::posix_spawn(&pid, programText.c_str(), actions.get(), nullptr, argv.data(), environment);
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
