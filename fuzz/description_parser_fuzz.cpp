// Any bytes as a package description: decoding and parsing end in a package or a reason with a line,
// never in a crash; and a description that is accepted compiles into a package that the package reader
// reads back. Every source is one small file of ours, so no input reaches other files.

#include "fuzz/fuzz_require.h"
#include "pakvue/core/package_reader.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "tools/makesis/core/description_parser.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/package_writer.h"
#include "tools/makesis/core/text_encoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

void removeFolder() {
    std::error_code error;
    fs::remove_all(g_folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "description-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    g_folder = pattern;
    std::atexit(removeFolder);
    std::ofstream(g_folder / "source", std::ios::binary) << "a small source\r\n";
    platform::setAnsiCodePage("UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    makesis::PackageDescription package;
    try {
        package = makesis::parseDescription(makesis::decodeDescription(std::span<const std::uint8_t>(data, size)));
    } catch (const makesis::DescriptionError& error) {
        require(error.line() >= 0 && !std::string(error.what()).empty());
        return 0;
    }
    for (makesis::Record& record : package.records) {
        if (auto* file = std::get_if<makesis::FileRecord>(&record)) {
            for (makesis::FileVariant& variant : file->variants) variant.path = g_folder / "source";
        }
    }
    const fs::path output = g_folder / "out.sis";
    try {
        platform::AtomicFile out(output);
        makesis::writePackage(package, out);
        require(!out.commit());
    } catch (const makesis::DescriptionError&) {
        return 0;  // too large for the format
    }
    auto bytes = platform::readWholeFile(output);
    require(bytes.ok());
    auto contents = pakvue::readPackage(*bytes);
    require(contents.has_value());
    return 0;
}
