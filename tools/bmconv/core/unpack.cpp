/*
 * Unpacks a multi-bitmap file into named BMP pictures, refusing any output that would overwrite
 * the file being unpacked or the command file being run. runUnpack resolves every output name
 * first and refuses before reading anything if one of them is an input. It then reads and parses
 * the file, limits the total unpacked size to a multiple of the file size, and decodes each record
 * into its named picture, checking and writing any alpha companion separately. Failures collect in
 * the RunReport, and one bad record does not stop the others.
 */
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tools/bmconv/core/converter.h"
#include "tools/bmconv/core/file_names.h"
#include "tools/bmconv/core/mbm_reader.h"

namespace bmconv {

namespace {

namespace fs = std::filesystem;

// What an output may not overwrite, each found once: the file being unpacked and the command file.
struct Inputs {
    // These members are references, so an Inputs is valid only while the command and command-file
    // name it was built from live; runUnpack builds it and uses it only within its own call.
    const std::string& source;
    const fs::path& sourceFile;
    const std::string& commandFile;                 // as named; empty for words of the command line
    const std::optional<fs::path> commandFilePath;  // the file it names, if any
};

// `output` as outputPaths gives it: the existing file of that name if there is one.
bool isFile(const std::optional<fs::path>& input, const fs::path& output) {
    std::error_code error;
    // With no input path the result is false. Existence is tested first, and the error_code
    // overloads turn any filesystem failure into false instead of an exception.
    return input && fs::exists(output, error) && fs::equivalent(*input, output, error);
}

// The input `output` would overwrite, described, if any.
std::optional<std::string> inputAt(const Inputs& inputs, const fs::path& output) {
    // The source file is checked before the command file, so a path that is both is described as
    // the source.
    if (isFile(inputs.sourceFile, output)) return "the multi-bitmap file " + inputs.source + " being unpacked";
    if (isFile(inputs.commandFilePath, output)) return "the command file " + inputs.commandFile + " being run";
    return std::nullopt;
}

void refuse(const std::string& name, const std::string& input, RunReport& report) {
    report.fail(ExitCode::badArgument, name + ": is " + input + "; name a picture of its own");
}

// Where each named picture goes, looked up once while the folders are as they were.
std::vector<fs::path> outputPaths(const std::vector<std::string>& names) {
    std::vector<fs::path> paths;
    for (const std::string& name : names) paths.push_back(outputFile(name));
    // All names are resolved together before any output is written, so pictures written early
    // cannot change how later names resolve.
    return platform::resolveAllIgnoringCase(paths);
}

void report(const std::string& name, const std::optional<platform::Error>& error, RunReport& report) {
    if (error) report.fail(ExitCode::cannotCreate, name + ": cannot be written: " + error->reason);
}

void unpackRecord(const Inputs& inputs, std::size_t index, const StoredRecord& record, const std::string& name,
                  const fs::path& path, RunReport& runReport) {
    // A decode failure is reported as decompressionError, and neither the picture nor its
    // companion is written.
    platform::Expected<DecodedPixels> pixels = decodeRecord(record);
    if (!pixels) {
        runReport.fail(ExitCode::decompressionError, inputs.source + ": bitmap " + std::to_string(index) + " (for " + name +
                                                         "): " + pixels.error().reason);
        return;
    }
    // The write goes to the path resolved before reading. A write failure is only reported, and
    // the alpha companion is still tried.
    report(name, platform::writeResolvedFileAtomic(path, platform::encodeBmp(pixels->picture)), runReport);
    if (pixels->alpha.empty()) return;
    // The named pictures were checked before anything was read; a companion is known only now.
    const std::string companion = alphaCompanionName(name);
    // If the companion's name resolves to an input, it is refused with badArgument; the picture
    // already written stays.
    if (const auto input = inputAt(inputs, platform::resolveIgnoringCase(outputFile(companion))))
        return refuse(companion, *input, runReport);
    report(companion, platform::writeFileAtomic(outputFile(companion), platform::encodeBmp(pixels->alpha)), runReport);
}

// The BMP bytes the named bitmaps unpack into, alpha companions included.
std::uint64_t unpackedSize(const MbmContents& contents, std::size_t named) {
    std::uint64_t total = 0;
    // Only the first `named` records count, because later ones are never written; records that
    // failed to parse add nothing.
    for (std::size_t index = 0; index < named && index < contents.records.size(); ++index) {
        if (!contents.records[index]) continue;
        const RecordHeader& header = contents.records[index]->header;
        // Doubled for alpha modes, because the companion has the same width and height as the
        // picture.
        total += platform::encodedBmpSize(header.width, header.height) * (hasAlpha(header.mode()) ? 2 : 1);
    }
    return total;
}

}  // namespace

RunReport runUnpack(const UnpackCommand& command, const std::string& commandFile) {
    RunReport report;
    const platform::Expected<std::filesystem::path> file = existingFile(command.source);
    if (!file) {
        report.fail(ExitCode::noSuchFile, command.source + ": " + file.error().reason);
        return report;
    }
    const Inputs inputs{command.source, *file, commandFile,
                        commandFile.empty() ? std::nullopt : platform::findIgnoringCase(commandFile)};
    const std::vector<fs::path> paths = outputPaths(command.outputs);
    // Every name is checked before the file is read, so a refused run writes nothing; the first
    // clash ends the run.
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (const auto input = inputAt(inputs, paths[index])) {
            refuse(command.outputs[index], *input, report);
            return report;
        }
    }
    const platform::Expected<platform::Bytes> bytes = platform::readWholeFile(*file);
    if (!bytes) {
        report.fail(ExitCode::badSourceFile, command.source + ": " + bytes.error().reason);
        return report;
    }
    const platform::Expected<MbmContents> contents = readMbm(*bytes);
    if (!contents) {
        report.fail(ExitCode::badSourceFile, command.source + ": " + contents.error().reason);
        return report;
    }
    // Whatever its table claims, what one unpack writes stays in proportion to the file.
    const std::uint64_t unpacked = unpackedSize(*contents, command.outputs.size());
    // For a 1000-byte file, the limit is 1000 times kMostUnpackedPerByte bytes of BMP output.
    if (unpacked > kMostUnpackedPerByte * bytes->size()) {
        report.fail(ExitCode::badSourceFile, command.source + ": its bitmaps would unpack into " +
                                                 std::to_string(unpacked) + " bytes, more than its " +
                                                 std::to_string(bytes->size()) + " bytes can hold");
        return report;
    }
    // Names pair with records by position; names past the records held are reported by the checks
    // below.
    for (std::size_t index = 0; index < command.outputs.size() && index < contents->records.size(); ++index) {
        const auto& record = contents->records[index];
        const std::string& name = command.outputs[index];
        if (record) {
            unpackRecord(inputs, index, *record, name, paths[index], report);
        } else {
            report.fail(ExitCode::badSourceFile, command.source + ": bitmap " + std::to_string(index) + " (for " + name +
                                                     "): " + record.error().reason);
        }
    }
    const std::size_t held = contents->records.size();
    // This runs when names go past the records held and the table listed more than were held. With
    // 3 held and 5 names, it reports the fourth name "to" the fifth; with 4 names, just the
    // fourth.
    if (command.outputs.size() > held && held < contents->listed) {
        report.fail(ExitCode::badSourceFile, command.source + ": " + contents->tableDamage + "; not written: " +
                                                 command.outputs[held] +
                                                 (command.outputs.size() > held + 1 ? " to " + command.outputs.back() : ""));
    }
    // This check is separate from the one above, so both can fail one run: for example, with 4
    // listed, 2 held and 5 names.
    if (command.outputs.size() > contents->listed) {
        report.fail(ExitCode::countMismatch, command.source + " holds " + std::to_string(contents->listed) +
                                                 " bitmaps but " + std::to_string(command.outputs.size()) +
                                                 " files are named");
    }
    return report;
}

}  // namespace bmconv
