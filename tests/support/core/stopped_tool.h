#pragma once
// A tool stopped from outside while it writes its output: run in a folder, sent a signal at a point the
// test sees, then waited for. Either the moment its temporary file beside the output comes into being,
// where fanotify (root only) holds the tool until the signal is sent, or any moment after it, seen
// through inotify, while the tool is still busy (makesis compressing a large input).

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

enum class StopPoint { atTheTemporarysCreation, whileTheTemporaryStands };

struct StoppedTool {
    bool signalled = false;  // the signal went out while the temporary stood
    int status = 0;          // as waitpid gives it
};

namespace stopped_tool_detail {

inline bool isTemporary(const std::string& name) { return name.find(".tmp-") != std::string::npos; }

inline pid_t start(const std::vector<std::string>& command, const std::filesystem::path& folder) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    // As a shell starts it: the stop signals neither held back nor ignored.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Reads what the watch reports and calls `seen` for a temporary file among it; a held open is let go
// only after that, so the signal is on its way before the tool goes on.
template <class Seen>
void readWatch(int watch, StopPoint point, Seen seen) {
    alignas(8) char buffer[8192];
    ssize_t got = ::read(watch, buffer, sizeof buffer);
    if (point == StopPoint::whileTheTemporaryStands) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && isTemporary(event->name)) seen();
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        return;
    }
    for (auto* event = reinterpret_cast<const fanotify_event_metadata*>(buffer); FAN_EVENT_OK(event, got);
         event = FAN_EVENT_NEXT(event, got)) {
        if (event->fd < 0) continue;
        std::error_code error;
        const auto opened = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(event->fd), error);
        if (isTemporary(opened.filename().string())) seen();
        const fanotify_response allow{event->fd, FAN_ALLOW};
        (void)!::write(watch, &allow, sizeof allow);
        ::close(event->fd);
    }
}

inline int openWatch(const std::filesystem::path& folder, StopPoint point) {
    if (point == StopPoint::whileTheTemporaryStands) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch >= 0 && ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) ::close(watch);
        return watch;
    }
    const int watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
    if (watch >= 0 &&
        ::fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, folder.c_str()) != 0) {
        ::close(watch);
        return -1;
    }
    return watch;
}

}  // namespace stopped_tool_detail

// Runs `command` (the executable's path first) in `folder`, which also holds its output, and sends
// `signal` once its temporary file stands there. Nothing when the point cannot be watched here.
inline std::optional<StoppedTool> stopWhileWriting(const std::vector<std::string>& command,
                                                   const std::filesystem::path& folder, int signal, StopPoint point) {
    using namespace stopped_tool_detail;
    const int watch = openWatch(folder, point);
    if (watch < 0) return std::nullopt;
    StoppedTool stopped;
    const pid_t tool = start(command, folder);
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, tool, 0));
    if (ended < 0) {
        ::kill(tool, SIGKILL);
        ::waitpid(tool, nullptr, 0);
        ::close(watch);
        return std::nullopt;
    }
    // A held open must be let go until the tool has ended, or it would wait forever.
    while (true) {
        pollfd waits[] = {{watch, POLLIN, 0}, {ended, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) continue;
        if (waits[0].revents & POLLIN) {
            readWatch(watch, point, [&] {
                if (!stopped.signalled) ::kill(tool, signal);
                stopped.signalled = true;
            });
        }
        if (waits[1].revents & POLLIN) break;
    }
    ::waitpid(tool, &stopped.status, 0);
    ::close(ended);
    ::close(watch);
    return stopped;
}

}  // namespace test_support
