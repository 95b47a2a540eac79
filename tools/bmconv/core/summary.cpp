/*
 * Builds the text for the /v command. It checks that the source exists, reads the whole file and
 * parses it with readMbm, then writes a header line with the bitmap count the table lists and one
 * line for each record that parsed. A record that failed to parse, and any damage to the table,
 * fail the run with badSourceFile but do not stop the listing, so one run can produce both output
 * and errors.
 */
#include "platform/core/files.h"
#include "tools/bmconv/core/converter.h"
#include "tools/bmconv/core/file_names.h"
#include "tools/bmconv/core/mbm_reader.h"

#include <array>

namespace bmconv {

namespace {

std::string compressionName(std::uint32_t type) {
    static const std::array<const char*, 7> names = {"uncompressed", "byte RLE",   "12-bit RLE", "16-bit RLE",
                                                     "24-bit RLE",   "32-bit RLE", "32-bit RLE with alpha"};
    // Types 0 to 6 have names; any other type, such as 9, gives "compression 9".
    return type < names.size() ? names[type] : "compression " + std::to_string(type);
}

std::string colourName(const RecordHeader& header) {
    switch (static_cast<ColourFlag>(header.colourFlag)) {
        case ColourFlag::grey: return "Monochrome";
        case ColourFlag::colour: return "Colour";
        case ColourFlag::colourWithAlpha: return "Colour with alpha";
        case ColourFlag::premultipliedAlpha: return "Colour with premultiplied alpha";
    }
    // Reached only when the flag matches none of the four cases; for example, 7 gives "colour flag
    // 7".
    return "colour flag " + std::to_string(header.colourFlag);
}

// "3: 42x29 pixels, 84x58 twips, 24 bpp Colour, 24-bit RLE, 1012 bytes (76% of 3480)"
std::string describe(std::size_t index, const StoredRecord& record) {
    const RecordHeader& h = record.header;
    // The size the record would have uncompressed, its header plus stride times height; it is the
    // base for the percentage.
    const std::size_t raw = kRecordHeaderSize + strideOf(h.bitsPerPixel, h.width) * static_cast<std::size_t>(h.height);
    const std::size_t stored = static_cast<std::size_t>(h.bitmapSize);
    // The percentage is truncated by integer division: 2651 stored of 3480 gives 265100 / 3480 =
    // 76.17, shown as 76%.
    return std::to_string(index) + ": " + std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels, " +
           std::to_string(h.widthInTwips) + "x" + std::to_string(h.heightInTwips) + " twips, " +
           std::to_string(h.bitsPerPixel) + " bpp " + colourName(h) + ", " + compressionName(h.compression) + ", " +
           std::to_string(stored) + " bytes (" + std::to_string(stored * 100 / raw) + "% of " + std::to_string(raw) + ")\n";
}

}  // namespace

RunReport runSummary(const SummaryCommand& command) {
    RunReport report;
    const platform::Expected<std::filesystem::path> file = existingFile(command.source);
    if (!file) {
        report.fail(ExitCode::noSuchFile, command.source + ": " + file.error().reason);
        return report;
    }
    const platform::Expected<platform::Bytes> bytes = platform::readWholeFile(*file);
    // A read error is carried into `contents`, so one check reports a read error or a parse error
    // with the same code.
    const platform::Expected<MbmContents> contents =
        bytes ? readMbm(*bytes) : platform::Expected<MbmContents>(bytes.error());
    if (!contents) {
        report.fail(ExitCode::badSourceFile, command.source + ": " + contents.error().reason);
        return report;
    }
    // `listed` is the count the table claims, which can be more than the records actually held.
    report.output = command.source + ": " + std::to_string(contents->listed) + " bitmaps\n";
    for (std::size_t index = 0; index < contents->records.size(); ++index) {
        const auto& record = contents->records[index];
        if (record) {
            // `index` is the record's position in the file, so the numbering starts at 0.
            report.output += describe(index, *record);
        } else {
            report.fail(ExitCode::badSourceFile,
                        command.source + ": bitmap " + std::to_string(index) + ": " + record.error().reason);
        }
    }
    // Checked after every record is listed; it fails the run even when every record it could read
    // was described.
    if (!contents->tableDamage.empty()) report.fail(ExitCode::badSourceFile, command.source + ": " + contents->tableDamage);
    return report;
}

}  // namespace bmconv
