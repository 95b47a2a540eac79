#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "tools/bmconv/converter.h"
#include "tools/bmconv/file_names.h"
#include "tools/bmconv/mbm_writer.h"

#include <optional>

namespace bmconv {

namespace {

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

}  // namespace

RunReport runPack(const PackCommand& command) {
    RunReport report;
    std::vector<PackedRecord> records;
    for (const BitmapSource& source : command.sources) {
        if (std::optional<PackedRecord> record = packSource(source, command.compress, report))
            records.push_back(std::move(*record));
    }
    const std::filesystem::path target = outputFile(command.target);
    if (report.code == ExitCode::success) {
        if (const std::optional<platform::Error> error = platform::writeFileAtomic(target, writeMbm(records)))
            report.fail(ExitCode::cannotCreate, command.target + ": cannot be written: " + error->reason);
    }
    // An old target would pass for the result of this run.
    if (report.code != ExitCode::success && platform::fileExists(target)) platform::deleteFile(target);
    return report;
}

}  // namespace bmconv
