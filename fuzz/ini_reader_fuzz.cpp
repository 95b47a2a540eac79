// Any bytes as an INI file: parsing never crashes; writing the lines out and parsing them again gives
// the same lines; and a value set is the value read.

#include "fuzz/fuzz_require.h"
#include "platform/core/ini_document.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::IniDocument document = platform::IniDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = document.serialize();
    require(platform::IniDocument::parse(written).serialize() == written);
    document.setValue("Fuzz", "Key", "Value");
    require(document.value("fuzz", "KEY") == "Value");
    return 0;
}
