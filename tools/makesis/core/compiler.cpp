#include "tools/makesis/core/compiler.h"

#include "platform/core/bounded_read.h"
#include "platform/core/files.h"
#include "tools/makesis/core/description_parser.h"
#include "tools/makesis/core/package_writer.h"
#include "tools/makesis/core/source_files.h"
#include "tools/makesis/core/text_encoding.h"

#include <variant>

#include <new>

namespace makesis {
namespace {

// Far beyond any real description (even 65535 records of a hundred characters each, in UTF-16), so a
// file that large is no description and is refused before it is read.
constexpr std::uintmax_t kLargestDescription = 16 << 20;

// A one-line summary for verbose output. A file record names its first source, counts the other
// variants and sums sizes over all of them: two variants of 100 and 50 bytes, stored as 60 and 30,
// read as "\"a\" and 1 more -> \"d\" (150 bytes, 90 stored)".
std::string noteOf(const Record& record) {
    if (const auto* file = std::get_if<FileRecord>(&record)) {
        std::string note = "\"" + utf8FromUtf16(file->variants.front().source) + "\"";
        if (file->variants.size() > 1) note += " and " + std::to_string(file->variants.size() - 1) + " more";
        std::uint64_t original = 0;
        std::uint64_t stored = 0;
        for (const FileVariant& variant : file->variants) {
            original += variant.originalLength;
            stored += variant.storedLength;
        }
        return note + " -> \"" + utf8FromUtf16(file->destination) + "\" (" + std::to_string(original) + " bytes, " +
               std::to_string(stored) + " stored)";
    }
    if (const auto* options = std::get_if<OptionsRecord>(&record))
        return "options line with " + std::to_string(options->captions.size()) + " options";
    // Anything that is neither a file nor an options record is taken to be a condition. The table
    // is indexed by the kind's distance from If, so it relies on If, ElseIf, Else and EndIf being
    // consecutive in that order.
    static constexpr const char* conditionNames[] = {"IF", "ELSEIF", "ELSE", "ENDIF"};
    auto kind = static_cast<std::uint32_t>(std::get<ConditionRecord>(record).kind);
    return conditionNames[kind - static_cast<std::uint32_t>(ConditionKind::If)];
}

// Refused before anything is written: the package would replace the description or a source.
void requireOwnOutput(const PackageDescription& package, const CompileRequest& request) {
    std::string name = "\"" + request.package.string() + "\"";
    if (platform::sameFile(request.package, request.description))
        throw DescriptionError(0, "the package " + name + " would overwrite the description");
    for (const Record& record : package.records) {
        const auto* file = std::get_if<FileRecord>(&record);
        if (!file) continue;
        for (const FileVariant& variant : file->variants) {
            // Variants with an empty path are skipped; a clash is reported at the line of the file
            // record that names the source.
            if (!variant.path.empty() && platform::sameFile(request.package, variant.path))
                throw DescriptionError(file->line, "the package " + name + " would overwrite the source \"" +
                                                       utf8FromUtf16(variant.source) + "\"");
        }
    }
}

}  // namespace

CompileOutcome compile(const CompileRequest& request) {
    CompileOutcome outcome;
    // A failed or oversized read is reported as a line-0 error before any parsing, so a huge file
    // is never loaded at all.
    auto bytes = platform::readBoundedFile(request.description, kLargestDescription);
    if (!bytes) {
        outcome.error = {0, "cannot read the description: " + bytes.error().reason};
        return outcome;
    }
    try {
        PackageDescription package = parseDescription(decodeDescription(*bytes));
        // The raw bytes are released once parsed, so they are not held while sources are located
        // and the package is written.
        bytes->clear();
        bytes->shrink_to_fit();
        locateSources(package, request.searchFolder);
        // Runs after locateSources and before the output is opened, so a clash stops the compile
        // with no output file created.
        requireOwnOutput(package, request);
        checkComponents(package);
        platform::AtomicFile out(request.package);
        // Writing is skipped when the atomic file already reports a failure; commit's result alone
        // then decides whether the package counts as written.
        if (!out.failure()) writePackage(package, out);
        outcome.writeError = out.commit();
        outcome.written = !outcome.writeError;
        // Notes are gathered even when commit failed, but never when parsing or checking threw.
        for (const Record& record : package.records) outcome.notes.push_back(noteOf(record));
    } catch (const DescriptionError& error) {
        outcome.error = error.diagnostic();
    } catch (const std::bad_alloc&) {
        outcome.error = {0, "out of memory"};
    }
    return outcome;
}

}  // namespace makesis
