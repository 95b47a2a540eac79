#pragma once
// Reading an input file whole when it has an end and a sane size: a description or a command file
// named as a link to a device, a pipe or a file of gigabytes would otherwise be read until memory
// runs out.

#include "expected.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// The reason a device, a pipe or the like is refused: it has no end to read to.
inline constexpr char kNotARegularFileReason[] = "it is not a regular file (a device, a pipe or the like)";

// The file's bytes, found without regard to letter case; refused unread when it is not a regular file
// or holds more than `largest` bytes (a file that grows while it is read is cut off there).
Expected<std::vector<std::uint8_t>> readBoundedFile(const std::filesystem::path& path, std::uintmax_t largest);

}  // namespace platform
