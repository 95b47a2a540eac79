#pragma once
// The status texts of an open, in one place. Offsets and ends are upper-case hexadecimal with at least
// 8 digits; an end is the offset plus the length without wrapping, so it never stands before its start.
// Counts of files listed so far are decimal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pakvue::reports {

// The destination name's range overflows 32 bits, exceeds 256 bytes or lies outside the package.
std::string caption(std::uint64_t offset, std::uint64_t end);
// The data range overflows 32 bits or lies outside the package.
std::string segment(std::size_t listed, std::uint64_t offset, std::uint64_t end);
// The name's bare name cannot name a file here, or its first character is a control code below 14.
std::string filename(std::string_view name, std::size_t listed, std::uint64_t offset, std::uint64_t end);
// A record whose fields run past the end of the package.
std::string record(std::size_t listed, std::uint64_t position);
// A source name (taken when the destination is empty) whose range lies outside the package.
std::string source(std::size_t listed, std::uint64_t offset, std::uint64_t end);
// A multiple-language file record in a package of no languages: it has no data offset.
std::string languages(std::size_t listed, std::uint64_t position);
// The component-name table or the package name lies outside the package.
std::string packageName(std::uint64_t offset, std::uint64_t end);
// The data is not a zlib stream, inflating it failed, or it inflates to more or less than the record's
// own length: the copy has zero length.
std::string inflateFailed(std::string_view name);
// The data ends before its zlib stream does: the copy holds what was inflated.
std::string dataEndsEarly(std::string_view name);
// The files' lengths come to more than the free space of the temporary folder's file system: both
// counted in bytes and written as offsets are.
std::string space(std::uint64_t needed, std::uint64_t available);

}  // namespace pakvue::reports
