#pragma once
// File data as the package stores it when compressed: one zlib stream at zlib's default level. A
// stream fed piece by piece gives the same bytes as the whole data compressed at once.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace makesis {

class ZlibStream {
public:
    ZlibStream();
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;
    ~ZlibStream();

    void add(std::span<const std::uint8_t> piece);
    std::vector<std::uint8_t> finish();  // the whole stream; the object is spent afterwards

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

}  // namespace makesis
