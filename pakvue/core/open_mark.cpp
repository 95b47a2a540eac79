/*
 * Creates open marks and reads and writes them through the platform folder mark, which pairs a
 * mark with a finished flag.
 */
#include "pakvue/core/open_mark.h"

#include "pakvue/core/hex_text.h"
#include "platform/core/folder_mark.h"

#include <unistd.h>

#include <chrono>
#include <random>

namespace pakvue {

std::string newOpenMark() {
    std::random_device entropy;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Four eight-digit parts make 32 characters: the process id, the steady clock's ticks and two
    // random_device draws.
    return hex8(static_cast<std::uint32_t>(::getpid())) + hex8(now) + hex8(entropy()) + hex8(entropy());
}

void markFolder(const std::filesystem::path& folder, const std::string& mark) {
    platform::writeFolderMark(folder, {mark, false});
}

void markOpenFinished(const std::filesystem::path& folder, const std::string& mark) {
    platform::writeFolderMark(folder, {mark, true});
}

bool filledByOpen(const std::filesystem::path& folder, const std::string& mark) {
    // A window that has opened nothing has no mark to compare.
    if (mark.empty()) return true;
    const std::optional<platform::FolderMark> stored = platform::readFolderMark(folder);
    // A folder with no stored mark counts as filled by this open.
    return !stored || stored->open == mark;
}

bool keepsMarks(const std::filesystem::path& folder) { return platform::keepsFolderMarks(folder); }

}  // namespace pakvue
