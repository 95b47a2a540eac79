#pragma once
// Runs `work(i)` for every i below `count` on the machine's cores, each index once, and returns when
// all are done. Meant for many small independent jobs whose results go into slots of their own; the
// threads only share a counter, so they never wait on one another.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform {

template <class Work>
void parallelFor(std::size_t count, Work&& work) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t index = next.fetch_add(1); index < count; index = next.fetch_add(1)) work(index);
    };
    const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace platform
