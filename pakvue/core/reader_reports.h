#pragma once
// The status texts of an open, in one place. Offsets and ends are upper-case hexadecimal with at least
// 8 digits; a range is given by its offset and length and shown with its end computed in 32 bits, as
// the fields are, so an end that wrapped stands before its offset. Counts of files listed so far are
// decimal.

#include "pakvue/core/inflate_stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pakvue::reports {

// The destination name's range overflows 32 bits, exceeds 256 bytes or lies outside the package.
std::string caption(std::uint32_t offset, std::uint32_t length);
// The data range overflows 32 bits or lies outside the package.
std::string segment(std::size_t listed, std::uint32_t offset, std::uint32_t length);
// The name's bare name cannot name a file here, or its first character is a control code below 14.
std::string filename(std::string_view name, std::size_t listed, std::uint32_t offset, std::uint32_t length);
// A record whose fields run past the end of the package.
std::string record(std::size_t listed, std::uint64_t position);
// A source name (taken when the destination is empty) whose range lies outside the package.
std::string source(std::size_t listed, std::uint32_t offset, std::uint32_t length);
// A multiple-language file record in a package of no languages: it has no data offset.
std::string languages(std::size_t listed, std::uint64_t position);
// The component-name table or the package name lies outside the package; a field of the table is a range
// of 4 bytes at the position where it would stand.
std::string packageName(std::uint64_t offset, std::uint32_t length);
// What inflating a file's stream gave, when it is not the whole stream of the record's own length:
// "Error inflating" and the name, and why the copy is not what the record claims. Nothing for a
// complete stream or a failed write (which the open reports on its own).
//  - not a zlib stream, or inflating failed: the copy has zero length;
//  - the stream ends before the record's inflated length: the copy holds all of it;
//  - the stream goes on past that length: the copy holds that length;
//  - the data ends before its stream does: the copy holds what was inflated.
std::optional<std::string> inflating(InflateStatus status, std::string_view name);
// The files' lengths come to more than the free space of the temporary folder's file system: both
// counted in bytes and written as offsets are.
std::string space(std::uint64_t needed, std::uint64_t available);

}  // namespace pakvue::reports
