#include "stop_removal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Far more files than a tool writes at once; a name beyond them is written unguarded.
constexpr int kSlots = 64;

// The handler reads this table while any thread may change it: no allocation and no lock, only
// lock-free atomics and fixed buffers.
enum SlotState : int { kFree, kFilling, kNamed };
struct Slot {
    std::atomic<int> state{kFree};
    char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

Slot slots[kSlots];
std::atomic<bool> installed{false};
std::atomic<bool> stopping{false};
std::atomic<int> creating{0};  // threads between noting a name and their open's return

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

int claimSlot(const std::filesystem::path& path) {
    for (int index = 0; index < kSlots; ++index) {
        int expected = kFree;
        if (!slots[index].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[index].name, path.c_str(), path.native().size() + 1);
        slots[index].state.store(kNamed);
        return index;
    }
    return -1;
}

void removeAndEnd(int signal) {
    stopping.store(true);
    // A create under way on another thread ends first (that thread holds these signals back while it
    // creates), so a file it makes now is among those removed.
    while (creating.load() != 0) {
    }
    for (Slot& slot : slots) {
        if (slot.state.load() == kNamed) ::unlink(slot.name);
    }
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallBack, nullptr);
    // Held back until the handler returns, then it ends the process with the shell's 128 + signal.
    ::raise(signal);
}

}  // namespace

void removeTemporariesWhenStopped() {
    installed.store(true);
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    action.sa_mask = stopSignals();  // one stop at a time
    for (int signal : kStopSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

int RemovedWhenStopped::create(const std::filesystem::path& path, int flags, mode_t mode) {
    if (!installed.load() || path.native().size() >= PATH_MAX) return ::open(path.c_str(), flags, mode);
    const sigset_t held = stopSignals();
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    creating.fetch_add(1);
    int fd = -1;
    int error = EINTR;  // a stop has begun: the process is about to end, so nothing more is made
    if (!stopping.load()) {
        slot_ = claimSlot(path);
        fd = ::open(path.c_str(), flags, mode);
        error = errno;
        if (fd < 0) release();
    }
    creating.fetch_sub(1);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return fd;
}

void RemovedWhenStopped::release() {
    if (slot_ >= 0) slots[slot_].state.store(kFree);
    slot_ = -1;
}

}  // namespace platform
