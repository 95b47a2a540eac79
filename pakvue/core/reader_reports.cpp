/*
 * Builds each status text from a fixed word, the files listed so far, and a hexadecimal offset or
 * range, so every report begins with "Error".
 */
#include "pakvue/core/reader_reports.h"

#include "pakvue/core/hex_text.h"

namespace pakvue::reports {

namespace {

std::string range(std::uint64_t offset, std::uint32_t length) {
    // The end is cut to 32 bits before formatting, so offset 0xFFFFFFF0 with length 0x20 shows as
    // "FFFFFFF0 00000010".
    return hex8(offset) + " " + hex8(static_cast<std::uint32_t>(offset + length));
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string caption(std::uint32_t offset, std::uint32_t length) { return "Error caption " + range(offset, length); }

std::string segment(std::size_t listed, std::uint32_t offset, std::uint32_t length) {
    return "Error segment " + std::to_string(listed) + ": " + range(offset, length);
}

std::string filename(std::string_view name, std::size_t listed, std::uint32_t offset, std::uint32_t length) {
    return "Error filename " + quoted(name) + " " + std::to_string(listed) + ": " + range(offset, length);
}

std::string record(std::size_t listed, std::uint64_t position) {
    return "Error record " + std::to_string(listed) + ": " + hex8(position);
}

std::string source(std::size_t listed, std::uint32_t offset, std::uint32_t length) {
    return "Error source " + std::to_string(listed) + ": " + range(offset, length);
}

std::string languages(std::size_t listed, std::uint64_t position) {
    return "Error languages " + std::to_string(listed) + ": " + hex8(position);
}

std::string packageName(std::uint64_t offset, std::uint32_t length) { return "Error name " + range(offset, length); }

std::optional<std::string> inflating(InflateStatus status, std::string_view name) {
    const std::string failed = "Error inflating " + quoted(name);
    switch (status) {
    case InflateStatus::Complete:
    // A complete stream needs no text. A failed write has no text here either, because the open
    // reports that on its own.
    case InflateStatus::SinkFailed: return std::nullopt;
    case InflateStatus::Failed: return failed;
    case InflateStatus::EndsShort: return failed + ": shorter than its record says";
    case InflateStatus::RunsLong: return failed + ": longer than its record says, cut to that length";
    case InflateStatus::DataEndsEarly: return failed + ": data ends early";
    }
    // Reached only for a status outside the listed values.
    return std::nullopt;
}

std::string space(std::uint64_t needed, std::uint64_t available) {
    return "Error space: " + hex8(needed) + " needed, " + hex8(available) + " free";
}

}  // namespace pakvue::reports
