/*
 * Runs the compile steps in order: text check, description build, writing the description, running
 * makesis and copying the package. It stops at the first step that fails and records that failure
 * in the matching CompileOutcome field, so a field is set only when every earlier step passed. A
 * package left over from an earlier compile is deleted before makesis runs. Its modification time
 * is compared afterwards so that only a package makesis wrote gets copied.
 */
#include "pakvue/core/compile_project.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <span>
#include <system_error>

namespace pakvue {

namespace fs = std::filesystem;

namespace {

constexpr char kMakesisNotStarted[] = "Cannot start makesis: ";

// Returns nothing when no file was found or its time cannot be read.
std::optional<fs::file_time_type> writeTimeOf(const std::optional<fs::path>& file) {
    std::error_code failed;
    if (!file) return std::nullopt;
    const fs::file_time_type time = fs::last_write_time(*file, failed);
    if (failed) return std::nullopt;
    return time;
}

}  // namespace

CompileOutcome compileProject(const fs::path& programFolder, const PkgHeaderTexts& header,
                              const std::vector<PkgListItem>& items, const fs::path& chosenPath) {
    CompileOutcome outcome;
    if (auto unsafe = findUnsafePkgText(header, items, programFolder.string())) {
        outcome.refusal = unsafePkgTextMessage(*unsafe);
        return outcome;
    }
    auto lines = buildPkgDescription(header, items, programFolder.string(), readComponentUid);
    if (!lines) {
        outcome.componentFailure = lines.error();
        return outcome;
    }
    const std::string bytes = pkgDescriptionBytes(*lines);
    const fs::path description = platform::resolveIgnoringCase(programFolder / kPkgFileName);
    if (auto failure = platform::writeWholeFile(
            description, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
        outcome.descriptionFailure = platform::Error{description.string(), failure->reason};
        return outcome;
    }

    // A package an earlier compile left behind must not pass for this one's.
    const fs::path package = programFolder / kSisFileName;
    if (auto earlier = platform::findIgnoringCase(package)) platform::deleteFile(*earlier);
    // If the delete failed the old package is still there; its time is kept so that a package
    // makesis did not rewrite is recognised.
    const std::optional<fs::file_time_type> leftOver = writeTimeOf(platform::findIgnoringCase(package));

    std::vector<std::string> outLines;
    std::vector<std::string> errLines;
    if (auto notStarted = platform::RunAndCapture(kMakesisCommandLine, programFolder, outLines, errLines)) {
        outcome.output = std::vector<std::string>{kMakesisNotStarted + notStarted->reason};
        return outcome;
    }
    // Error lines take precedence, and the two are never combined.
    outcome.output = errLines.empty() ? std::move(outLines) : std::move(errLines);

    const std::optional<fs::path> built = platform::findIgnoringCase(package);
    // The package is copied when one exists and either none was left over or its time changed
    // since.
    if (built && (!leftOver || writeTimeOf(built) != leftOver)) {
        outcome.copyFailure = platform::copyFile(*built, chosenPath, false);
    }
    return outcome;
}

}  // namespace pakvue
