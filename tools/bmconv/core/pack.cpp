/*
 * Runs a pack command. It first refuses a target that is the running command file, or that is any
 * source or alpha picture. It then reads and packs the sources in parallel, each with a report of
 * its own. The reports and records are merged in source order, and the file is written atomically,
 * only while the merged report is still a success.
 */
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "platform/core/parallel_for.h"
#include "platform/core/paths.h"
#include "tools/bmconv/core/converter.h"
#include "tools/bmconv/core/file_names.h"
#include "tools/bmconv/core/mbm_writer.h"

#include <optional>
#include <sys/stat.h>

namespace bmconv {

namespace {

// missingCode lets one routine report a missing source as noSuchFile and a missing alpha companion
// as alphaMissing. Unreadable contents are always badSourceFile.
std::optional<platform::BmpPicture> readPicture(const std::string& name, ExitCode missingCode, RunReport& report) {
    const platform::Expected<std::filesystem::path> file = existingFile(name);
    if (!file) {
        report.fail(missingCode, name + ": " + file.error().reason);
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
    // Only alpha modes need a companion. Otherwise alpha stays empty, and packRecord does not read
    // it.
    if (hasAlpha(source.mode)) {
        const std::string alphaName = alphaCompanionName(source.name);
        std::optional<platform::BmpPicture> alphaPicture = readPicture(alphaName, ExitCode::alphaMissing, report);
        if (!alphaPicture) return std::nullopt;
        alpha = std::move(alphaPicture->bitmap);
        // The sizes must match, because the encoder looks up the alpha pixel at each coordinate of
        // the picture.
        if (alpha.width() != picture->bitmap.width() || alpha.height() != picture->bitmap.height()) {
            report.fail(ExitCode::alphaWrongSize, alphaName + ": not the size of " + source.name);
            return std::nullopt;
        }
    }
    return packRecord(*picture, source.mode, alpha, compress);
}

bool sameInode(const struct stat& target, const std::filesystem::path& file) {
    struct stat info {};
    // Matching device and inode catches the same file reached under another name, such as a hard
    // link or a case variant. A failed stat counts as no match.
    return ::stat(file.c_str(), &info) == 0 && info.st_dev == target.st_dev && info.st_ino == target.st_ino;
}

// The name of a picture (or alpha companion) the target would overwrite, if any.
std::optional<std::string> sourceAtTarget(const PackCommand& command) {
    const std::optional<std::filesystem::path> target = platform::findIgnoringCase(outputFile(command.target));
    struct stat targetInfo {};
    // If there is no existing target, or it cannot be stat'ed, nothing can be overwritten.
    if (!target || ::stat(target->c_str(), &targetInfo) != 0) return std::nullopt;  // a new file is none of them
    for (const BitmapSource& source : command.sources) {
        std::vector<std::string> names{source.name};
        if (hasAlpha(source.mode)) names.push_back(alphaCompanionName(source.name));
        for (const std::string& name : names) {
            const platform::Expected<std::filesystem::path> file = existingFile(name);
            // Names that do not resolve to an existing regular file are skipped.
            if (file && sameInode(targetInfo, *file)) return name;
        }
    }
    return std::nullopt;
}

}  // namespace

RunReport runPack(const PackCommand& command, const std::string& commandFile) {
    RunReport report;
    // An empty commandFile means that no command file is being run, so this check is skipped.
    if (!commandFile.empty() && platform::sameFile(outputFile(command.target), commandFile)) {
        report.fail(ExitCode::badArgument, command.target + ": is the command file " + commandFile +
                                               " being run; name a target of its own");
        return report;
    }
    if (const std::optional<std::string> source = sourceAtTarget(command)) {
        report.fail(ExitCode::badArgument, command.target + ": is the picture " + *source +
                                               " to be packed; name a target of its own");
        return report;
    }
    // The pictures are read and converted side by side on the machine's cores, then taken in their order.
    struct Packed {
        std::optional<PackedRecord> record;
        RunReport report;
    };
    // One slot per source means the threads write disjoint elements, and no report is shared while
    // they run.
    std::vector<Packed> packed(command.sources.size());
    platform::parallelFor(packed.size(), [&](std::size_t index) {
        packed[index].record = packSource(command.sources[index], command.compress, packed[index].report);
    });
    std::vector<PackedRecord> records;
    for (Packed& one : packed) {
        // Errors are merged source by source in command order, each with the code its own report
        // recorded.
        for (std::string& error : one.report.errors) report.fail(one.report.code, std::move(error));
        if (one.record) records.push_back(std::move(*one.record));
    }
    const std::filesystem::path target = outputFile(command.target);
    // Nothing is written once any failure is recorded, so an existing target is left unchanged.
    if (report.code == ExitCode::success) {
        if (const std::optional<platform::Error> error = platform::writeFileAtomic(target, writeMbm(records)))
            report.fail(ExitCode::cannotCreate, command.target + ": cannot be written: " + error->reason);
    }
    return report;
}

}  // namespace bmconv
