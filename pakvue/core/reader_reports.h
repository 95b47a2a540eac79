#pragma once
// The status texts of an open, in one place. Offsets and ends are upper-case hexadecimal with at least
// 8 digits; a range is given by its offset and length and shown with its end computed in 32 bits, as
// the fields are, so an end that wrapped stands before its offset. Counts of files listed so far are
// decimal.

#include <cstddef>
#include <cstdint>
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
// The data is not a zlib stream, or inflating it failed: the copy has zero length.
std::string inflateFailed(std::string_view name);
// The stream ends before the record's own inflated length: the copy holds all of it.
std::string inflatedShort(std::string_view name);
// The stream goes on past the record's own inflated length: the copy holds that length.
std::string inflatedLong(std::string_view name);
// The data ends before its zlib stream does: the copy holds what was inflated.
std::string dataEndsEarly(std::string_view name);
// The files' lengths come to more than the free space of the temporary folder's file system: both
// counted in bytes and written as offsets are.
std::string space(std::uint64_t needed, std::uint64_t available);

}  // namespace pakvue::reports
