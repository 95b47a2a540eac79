/*
 * Starts, waits on and kills child processes. runAndWait finds the program and spawns it, then
 * either waits to the end or polls until a time-out. A child still running at the time-out goes to
 * the caller as a RunningProcess, which kills and reaps it when destroyed or replaced unless it
 * was seen to end. launchDetached starts a command and reaps it on a detached thread.
 */
#include "process.h"

#include "paths.h"
#include "spawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <utility>

namespace platform {
namespace {

using namespace std::chrono_literals;

// The exit code once the child has ended within the time, else nothing. Polls with a growing pause: a
// short run is seen at once and a long one costs little.
std::optional<int> waitForChildUntil(pid_t pid, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::chrono::microseconds pause = 100us;
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // A child ended by a signal reads as 128 plus the signal number, so SIGKILL (9) gives 137;
        // a normal exit gives its own status.
        if (ended == pid) return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        // EINTR only retries; any other failure ends the wait with -1 instead of polling on until
        // the deadline.
        if (ended < 0 && errno != EINTR) return -1;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return std::nullopt;
        // Never sleeps past the deadline. The pause doubles from 100 µs up to a 5 ms cap: 100,
        // 200, 400, and so on up to 3200, then 5000.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, 5ms);
    }
}

}  // namespace

RunningProcess::RunningProcess(RunningProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

RunningProcess& RunningProcess::operator=(RunningProcess&& other) noexcept {
    if (this != &other) {
        // Kills and reaps any child this object still holds before taking over the other's, so the
        // old child is not left behind.
        terminate();
        pid_ = std::exchange(other.pid_, -1);
    }
    return *this;
}

RunningProcess::~RunningProcess() {
    terminate();
}

std::optional<int> RunningProcess::waitFor(std::chrono::milliseconds time) {
    if (pid_ <= 0) return std::nullopt;
    auto exitCode = waitForChildUntil(pid_, time);
    // Only a wait that returned a code forgets the pid; after a time-out it stays held, so a later
    // waitFor or the destructor still reaps it.
    if (exitCode) pid_ = -1;
    return exitCode;
}

void RunningProcess::terminate() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitForChild(pid_);
    pid_ = -1;
}

RunOutcome runAndWait(const std::filesystem::path& program, std::string_view arguments,
                      const std::filesystem::path& workFolder, std::optional<std::chrono::milliseconds> timeout,
                      ChildLifetime lifetime) {
    RunOutcome outcome;
    auto found = findProgram(program.string());
    if (!found) return outcome;
    SpawnRequest request;
    request.program = *found;
    request.arguments = splitCommandLine(arguments);
    if (!workFolder.empty()) request.workFolder = resolveIgnoringCase(workFolder);
    request.endsWithParent = lifetime == ChildLifetime::EndsWithParent;
    auto pid = spawnChild(request);
    if (!pid) return outcome;
    outcome.started = true;
    std::optional<int> exitCode = timeout ? waitForChildUntil(*pid, *timeout) : waitForChild(*pid);
    if (!exitCode) {
        // The pid passes to the outcome, whose RunningProcess kills the child if the caller drops
        // it without waiting.
        outcome.stillRunning.emplace(*pid);
        return outcome;
    }
    outcome.endedInTime = true;
    outcome.exitCode = *exitCode;
    return outcome;
}

bool launchDetached(std::string_view commandLine, std::string_view lastArgument) {
    auto command = findCommandProgram(commandLine);
    if (!command) return false;
    SpawnRequest request;
    request.program = std::move(command->program);
    request.arguments = std::move(command->arguments);
    request.arguments.emplace_back(lastArgument);
    auto pid = spawnChild(request);
    if (!pid) return false;
    // Nobody waits for an editor; this thread reaps it when it ends so it leaves no zombie.
    std::thread([child = *pid] { waitForChild(child); }).detach();
    return true;
}

}  // namespace platform
