/*
 * Packs BMP pictures into one multi-bitmap file. runPack first refuses a target that is already
 * one of the pictures or alpha companions to be read. It then reads and packs every source in
 * order, recording each failure without stopping. The target is written only if no failure was
 * recorded, so a failed run writes nothing.
 */
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tools/bmconv/converter.h"
#include "tools/bmconv/file_names.h"
#include "tools/bmconv/mbm_writer.h"

#include <optional>

namespace bmconv {

namespace {

// `missingCode` lets the caller tell a missing picture (noSuchFile) from a missing alpha companion
// (alphaMissing); an unreadable BMP always gives badSourceFile.
std::optional<platform::BmpPicture> readPicture(const std::string& name, ExitCode missingCode, RunReport& report) {
    const std::optional<std::filesystem::path> file = existingFile(name);
    if (!file) {
        report.fail(missingCode, name + ": no such file");
        return std::nullopt;
    }
    platform::Expected<platform::BmpPicture> picture = platform::readBmpFile(*file);
    if (!picture) {
        report.fail(ExitCode::badSourceFile, name + ": " + picture.error().reason);
        return std::nullopt;
    }
    return std::move(*picture);
}

std::optional<PackedRecord> packSource(const BitmapSource& source, bool compress, RunReport& report) {
    std::optional<platform::BmpPicture> picture = readPicture(source.name, ExitCode::noSuchFile, report);
    if (!picture) return std::nullopt;
    platform::Bitmap alpha;
    // Alpha modes need the companion picture, with the same width and height; other modes pass an
    // empty alpha bitmap.
    if (hasAlpha(source.mode)) {
        const std::string alphaName = alphaCompanionName(source.name);
        std::optional<platform::BmpPicture> alphaPicture = readPicture(alphaName, ExitCode::alphaMissing, report);
        if (!alphaPicture) return std::nullopt;
        alpha = std::move(alphaPicture->bitmap);
        if (alpha.width() != picture->bitmap.width() || alpha.height() != picture->bitmap.height()) {
            report.fail(ExitCode::alphaWrongSize, alphaName + ": not the size of " + source.name);
            return std::nullopt;
        }
    }
    return packRecord(*picture, source.mode, alpha, compress);
}

// The name of a picture (or alpha companion) the target would overwrite, if any.
std::optional<std::string> sourceAtTarget(const PackCommand& command) {
    const std::optional<std::filesystem::path> target = platform::findIgnoringCase(outputFile(command.target));
    if (!target) return std::nullopt;  // a new file is none of them
    for (const BitmapSource& source : command.sources) {
        // The names for each source are its own name and, in an alpha mode, its companion's name;
        // the first one that is the target is returned.
        std::vector<std::string> names{source.name};
        if (hasAlpha(source.mode)) names.push_back(alphaCompanionName(source.name));
        for (const std::string& name : names) {
            if (platform::sameFile(*target, platform::localPath(name))) return name;
        }
    }
    return std::nullopt;
}

}  // namespace

RunReport runPack(const PackCommand& command) {
    RunReport report;
    if (const std::optional<std::string> source = sourceAtTarget(command)) {
        report.fail(ExitCode::badArgument, command.target + ": is the picture " + *source +
                                               " to be packed; name a target of its own");
        return report;
    }
    std::vector<PackedRecord> records;
    for (const BitmapSource& source : command.sources) {
        // A failed source leaves no record but does not stop the loop, so one run reports every
        // bad source.
        if (std::optional<PackedRecord> record = packSource(source, command.compress, report))
            records.push_back(std::move(*record));
    }
    const std::filesystem::path target = outputFile(command.target);
    // The target is written only when report.code is still success after every source, so a short
    // `records` list is never written.
    if (report.code == ExitCode::success) {
        if (const std::optional<platform::Error> error = platform::writeFileAtomic(target, writeMbm(records)))
            report.fail(ExitCode::cannotCreate, command.target + ": cannot be written: " + error->reason);
    }
    return report;
}

}  // namespace bmconv
