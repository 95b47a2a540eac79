/*
 * Runs make(i) on worker threads and returns the results in index order to one caller. A worker
 * takes the next index under the mutex, runs make without the lock and puts the result, or the
 * exception, into a map; next(i) waits until entry i is there and removes it. A worker may start
 * index i only while i is below the last handed-over index plus the window, twice the worker
 * count, which keeps the map small.
 */
#include "tools/makesis/core/ordered_pool.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace makesis {
namespace {

struct Result {
    Bytes bytes;
    std::exception_ptr failure;
};

class OrderedPool {
public:
    OrderedPool(std::size_t count, const std::function<Bytes(std::size_t)>& make)
        : count_(count), make_(make) {
        // hardware_concurrency may report 0, hence at least one worker, and there are never more
        // workers than results. Example: 8 cores and 3 results give 3 workers and a window of 6.
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t workers = std::min(cores, count);
        window_ = 2 * workers;
        for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    }

    // A worker still inside make finishes that call before it sees stopping_ and returns; join
    // waits for it.
    ~OrderedPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    Result next(std::size_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(index) != 0; });
        Result result = std::move(done_[index]);
        done_.erase(index);
        handedOver_ = index + 1;
        // A failure stops new work from starting, and results already made are dropped with the
        // pool.
        if (result.failure) stopping_ = true;
        lock.unlock();
        changed_.notify_all();
        return result;
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stopping_ || nextToMake_ >= count_ || nextToMake_ < handedOver_ + window_; });
            if (stopping_ || nextToMake_ >= count_) return;
            const std::size_t index = nextToMake_++;
            lock.unlock();
            Result result;
            try {
                result.bytes = make_(index);
            } catch (...) {
                result.failure = std::current_exception();
            }
            lock.lock();
            done_.emplace(index, std::move(result));
            changed_.notify_all();
        }
    }

    const std::size_t count_;
    // Held by reference, so the function passed in must outlive the pool, as it does in
    // makeInOrder.
    const std::function<Bytes(std::size_t)>& make_;
    std::size_t window_ = 1;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, Result> done_;
    std::size_t nextToMake_ = 0;
    std::size_t handedOver_ = 0;
    bool stopping_ = false;
};

}  // namespace

void makeInOrder(std::size_t count, const std::function<Bytes(std::size_t)>& make,
                 const std::function<bool(std::size_t, Bytes&&)>& handOver) {
    if (count == 0) return;
    OrderedPool pool(count, make);
    for (std::size_t index = 0; index < count; ++index) {
        Result result = pool.next(index);
        if (result.failure) std::rethrow_exception(result.failure);
        if (!handOver(index, std::move(result.bytes))) return;
    }
}

}  // namespace makesis
