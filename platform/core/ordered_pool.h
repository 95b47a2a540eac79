#pragma once
// Makes a list of results side by side on the machine's cores and hands them over one by one in list
// order, on the calling thread. At most a few results are ahead of the one being handed over, so memory
// stays bounded by a few results whatever the length of the list.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// `make(i)` runs on worker threads and may throw; the first exception in list order is rethrown here
// after the workers have stopped, and nothing after it is handed over. `handOver` returns false to
// stop early.
template <class Result>
void makeInOrder(std::size_t count, const std::function<Result(std::size_t)>& make,
                 const std::function<bool(std::size_t, Result&&)>& handOver);

namespace ordered_pool_detail {

template <class Result>
struct Outcome {
    Result value{};
    std::exception_ptr failure;
};

template <class Result>
class Pool {
public:
    Pool(std::size_t count, const std::function<Result(std::size_t)>& make) : count_(count), make_(make) {
        const std::size_t workers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
        window_ = 2 * workers;
        for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    Outcome<Result> next(std::size_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(index) != 0; });
        Outcome<Result> outcome = std::move(done_[index]);
        done_.erase(index);
        handedOver_ = index + 1;
        if (outcome.failure) stopping_ = true;
        lock.unlock();
        changed_.notify_all();
        return outcome;
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stopping_ || nextToMake_ >= count_ || nextToMake_ < handedOver_ + window_; });
            if (stopping_ || nextToMake_ >= count_) return;
            const std::size_t index = nextToMake_++;
            lock.unlock();
            Outcome<Result> outcome;
            try {
                outcome.value = make_(index);
            } catch (...) {
                outcome.failure = std::current_exception();
            }
            lock.lock();
            done_.emplace(index, std::move(outcome));
            changed_.notify_all();
        }
    }

    const std::size_t count_;
    const std::function<Result(std::size_t)>& make_;
    std::size_t window_ = 1;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, Outcome<Result>> done_;
    std::size_t nextToMake_ = 0;
    std::size_t handedOver_ = 0;
    bool stopping_ = false;
};

}  // namespace ordered_pool_detail

template <class Result>
void makeInOrder(std::size_t count, const std::function<Result(std::size_t)>& make,
                 const std::function<bool(std::size_t, Result&&)>& handOver) {
    if (count == 0) return;
    ordered_pool_detail::Pool<Result> pool(count, make);
    for (std::size_t index = 0; index < count; ++index) {
        auto outcome = pool.next(index);
        if (outcome.failure) std::rethrow_exception(outcome.failure);
        if (!handOver(index, std::move(outcome.value))) return;
    }
}

}  // namespace platform
