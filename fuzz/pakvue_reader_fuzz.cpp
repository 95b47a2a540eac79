// Any bytes as a package: the reader and the temporary-copy writer must neither crash nor read outside
// them, and what they give back must hold together.

#include "fuzz/fuzz_require.h"
#include "pakvue/core/package_reader.h"
#include "pakvue/core/temporary_copies.h"
#include "platform/core/codepage.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Scratch folder made once in LLVMFuzzerInitialize; every input's temporary copies are written
// into it.
std::filesystem::path g_folder;

void removeFolder() {
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
}

}  // namespace

// mkdtemp fills the XXXXXX in place, so the pattern's own buffer becomes the folder's name; if it
// fails, the run aborts before any input, and the folder is removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pakvue-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    g_folder = pattern;
    std::atexit(removeFolder);
    platform::setAnsiCodePage("UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> package(data, size);
    auto contents = pakvue::readPackage(package);
    if (!contents) return 0;
    for (const auto& file : contents->files)
        require(std::uint64_t{file.dataOffset} + file.dataLength <= size || file.dataLength == 0);
    // A true result from prepareTemporaryFolder aborts the run, since the checks below need the
    // folder ready for each input.
    if (pakvue::prepareTemporaryFolder(g_folder)) std::abort();
    auto outcome = pakvue::writeTemporaryCopies(package, *contents, g_folder);
    require(outcome.filesListed <= contents->files.size());
    // Fewer files may be listed than were read only when the copying stopped early.
    require(outcome.stop.has_value() || outcome.filesListed == contents->files.size());
    for (const auto& report : outcome.reports) require(report.starts_with("Error"));
    // Every copy must sit directly in the folder: an entry in any subfolder, or outside it, fails
    // this.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(g_folder))
        require(entry.path().parent_path() == g_folder);
    return 0;
}
