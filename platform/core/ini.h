#pragma once
// INI files with the behaviour of Windows' profile functions: sections and keys matched without case,
// a write replaces the value in place or appends the key at the end of its section (creating section
// and file), CR LF lines written (CR, LF or CR LF read), text in the ANSI code page, values read up to
// 2047 characters. A file that starts with a UTF-16 mark is read and written as UTF-16, one that starts
// with a UTF-8 mark as UTF-8 with its mark kept.

#include "expected.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string iniReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view fallback);
int iniReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int fallback);
bool iniReadBool(const std::filesystem::path& file, std::string_view section, std::string_view key, bool fallback);

// The failure when the file is there but cannot be read, or cannot be written; nullopt on success.
std::optional<Error> iniWriteString(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key, std::string_view value);
std::optional<Error> iniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                 int value);
std::optional<Error> iniWriteBool(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                  bool value);

}  // namespace platform
