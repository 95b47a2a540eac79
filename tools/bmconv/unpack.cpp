/*
 * Unpacks a multi-bitmap file into the BMP pictures named on the command, one record per name, in
 * order. runUnpack refuses at once if any named output is the source itself, then reads and parses
 * the file and decodes each record. A record's alpha, if it has one, goes to the companion name. A
 * failure in one record is reported while the rest still run, and names beyond the file's records
 * are reported afterwards.
 */
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tools/bmconv/converter.h"
#include "tools/bmconv/file_names.h"
#include "tools/bmconv/mbm_reader.h"

namespace bmconv {

namespace {

// Compares localPath(source) with outputFile(name) using sameFile, and records the failure itself,
// so callers only need to stop.
bool overwritesSource(const std::string& source, const std::string& name, RunReport& report) {
    if (!platform::sameFile(platform::localPath(source), outputFile(name))) return false;
    report.fail(ExitCode::badArgument, name + ": is the multi-bitmap file " + source +
                                           " being unpacked; name a picture of its own");
    return true;
}

void writePicture(const std::string& source, const std::string& name, const platform::Bitmap& picture,
                  RunReport& report) {
    // Every write is checked again, which also covers alpha companion names that runUnpack's first
    // loop never saw.
    if (overwritesSource(source, name, report)) return;
    if (const std::optional<platform::Error> error = platform::writeFileAtomic(outputFile(name), platform::encodeBmp(picture)))
        report.fail(ExitCode::cannotCreate, name + ": cannot be written: " + error->reason);
}

void unpackRecord(const std::string& source, std::size_t index, const StoredRecord& record, const std::string& name,
                  RunReport& report) {
    platform::Expected<DecodedPixels> pixels = decodeRecord(record);
    if (!pixels) {
        report.fail(ExitCode::decompressionError, source + ": bitmap " + std::to_string(index) + " (for " + name +
                                                      "): " + pixels.error().reason);
        return;
    }
    writePicture(source, name, pixels->picture, report);
    // Only a decode that produced alpha writes a companion, and its write failure is reported
    // separately from the picture's.
    if (!pixels->alpha.empty()) writePicture(source, alphaCompanionName(name), pixels->alpha, report);
}

}  // namespace

RunReport runUnpack(const UnpackCommand& command) {
    RunReport report;
    const std::optional<std::filesystem::path> file = existingFile(command.source);
    if (!file) {
        report.fail(ExitCode::noSuchFile, command.source + ": no such file");
        return report;
    }
    for (const std::string& name : command.outputs) {
        // This stops at the first clash, before the file is read, so nothing is written.
        if (overwritesSource(command.source, name, report)) return report;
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
    // The loop stops at the shorter of the name list and the records held.
    for (std::size_t index = 0; index < command.outputs.size() && index < contents->records.size(); ++index) {
        const auto& record = contents->records[index];
        const std::string& name = command.outputs[index];
        if (record) {
            unpackRecord(command.source, index, *record, name, report);
        } else {
            report.fail(ExitCode::badSourceFile, command.source + ": bitmap " + std::to_string(index) + " (for " + name +
                                                     "): " + record.error().reason);
        }
    }
    const std::size_t held = contents->records.size();
    // With 3 records held, a table listing more and 5 names, it reports the fourth name "to" the
    // fifth; with 4 names, only the fourth.
    if (command.outputs.size() > held && held < contents->listed) {
        report.fail(ExitCode::badSourceFile, command.source + ": " + contents->tableDamage + "; not written: " +
                                                 command.outputs[held] +
                                                 (command.outputs.size() > held + 1 ? " to " + command.outputs.back() : ""));
    }
    // This is a separate failure from the one above; both can occur when names exceed what the
    // table lists.
    if (command.outputs.size() > contents->listed) {
        report.fail(ExitCode::countMismatch, command.source + " holds " + std::to_string(contents->listed) +
                                                 " bitmaps but " + std::to_string(command.outputs.size()) +
                                                 " files are named");
    }
    return report;
}

}  // namespace bmconv
