#pragma once
// INI files with the behaviour of Windows' profile functions: sections and keys matched without case,
// a write replaces the value in place or appends the key at the end of its section (creating section
// and file), CR LF lines, text in the ANSI code page, values read up to 2047 characters.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::string iniReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view fallback);
int iniReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int fallback);
bool iniReadBool(const std::filesystem::path& file, std::string_view section, std::string_view key, bool fallback);

bool iniWriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view value);
bool iniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int value);
bool iniWriteBool(const std::filesystem::path& file, std::string_view section, std::string_view key, bool value);

}  // namespace platform
