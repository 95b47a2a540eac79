#pragma once
// Makes a list of results side by side on the machine's cores and hands them over one by one in list
// order, on the calling thread. At most a few results are ahead of the one being handed over, so memory
// stays bounded by a few results whatever the length of the list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace makesis {

using Bytes = std::vector<std::uint8_t>;

// `make(i)` runs on worker threads and may throw; the first exception in list order is rethrown here
// after the workers have stopped, and nothing after it is handed over. `handOver` returns false to
// stop early.
void makeInOrder(std::size_t count, const std::function<Bytes(std::size_t)>& make,
                 const std::function<bool(std::size_t, Bytes&&)>& handOver);

}  // namespace makesis
