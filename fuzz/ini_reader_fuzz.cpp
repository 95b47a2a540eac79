// Any bytes as an INI file: parsing never crashes; writing the lines out and parsing them again gives
// the same lines; a value set is the value read; and a file's text, written back in the form it was read
// in (a mark's UTF-16 or UTF-8, or the code page's bytes), reads as the same text.

#include "fuzz/fuzz_require.h"
#include "platform/core/ini_document.h"
#include "platform/core/ini_file_text.h"

#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::IniFileText text = platform::decodeIniFile(std::span<const std::uint8_t>(data, size));
    require(platform::decodeIniFile(platform::encodeIniFile(text)).text == text.text);
    platform::IniDocument document = platform::IniDocument::parse(text.text);
    const std::string written = document.serialize();
    require(platform::IniDocument::parse(written).serialize() == written);
    document.setValue("Fuzz", "Key", "Value");
    require(document.value("fuzz", "KEY") == "Value");
    return 0;
}
