// The "Compile sis project" command: the package description, the makesis run and its result.

#include "pakvue/core/pkg_description.h"
#include "pakvue/window/fmain.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/qt/interaction.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

void makeCurrent(const fs::path& folder) {
    std::error_code ignored;
    fs::current_path(folder, ignored);
}

std::optional<fs::file_time_type> writeTimeOf(const std::optional<fs::path>& file) {
    std::error_code failed;
    if (!file) return std::nullopt;
    const fs::file_time_type time = fs::last_write_time(*file, failed);
    if (failed) return std::nullopt;
    return time;
}

QString linesText(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    return texts.join('\n');
}

QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }

// Item k with entry k, top to bottom.
std::vector<pakvue::PkgListItem> listedItems(const TListBox& list, const std::vector<pakvue::TFileEntry>& entries) {
    std::vector<pakvue::PkgListItem> items;
    for (int index = 0; index < list.count(); ++index) {
        const auto k = static_cast<std::size_t>(index);
        items.push_back({list.item(index)->text().toStdString(), k < entries.size() ? entries[k] : pakvue::TFileEntry{}});
    }
    return items;
}

}  // namespace

void TFormMain::ToolButton5Click(QObject*) {
    const QString chosen = platform::ui::interaction().saveFileName(this, SaveDialogSIS);
    if (chosen.isEmpty()) return;
    const fs::path folder = platform::programFolder();
    makeCurrent(folder);

    const pakvue::PkgHeaderTexts header{Edit4->text().toStdString(), Edit5->text().toStdString(),
                                        Edit6->text().toStdString(), Edit7->text().toStdString(),
                                        Edit8->text().toStdString(), Edit9->text().toStdString()};
    auto lines = pakvue::buildPkgDescription(header, listedItems(*ListBox1, FileEntries), folder.string(), pakvue::readComponentUid);
    if (!lines) {
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(qText(lines.error().path),
                                                                      qText(lines.error().reason)));
        return;
    }
    const std::string bytes = pakvue::pkgDescriptionBytes(*lines);
    const fs::path description = platform::resolveIgnoringCase(folder / pakvue::kPkgFileName);
    if (auto failure = platform::writeWholeFile(
            description, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(qText(description.string()),
                                                                        qText(failure->reason)));
        return;
    }
    makeCurrent(folder);

    // A package an earlier compile left behind must not pass for this one's.
    const fs::path package = folder / pakvue::kSisFileName;
    if (auto earlier = platform::findIgnoringCase(package)) platform::deleteFile(*earlier);
    const std::optional<fs::file_time_type> leftOver = writeTimeOf(platform::findIgnoringCase(package));

    std::vector<std::string> outLines;
    std::vector<std::string> errLines;
    platform::RunAndCapture(pakvue::kMakesisCommandLine, outLines, errLines);
    Memo1->setPlainText(linesText(errLines.empty() ? outLines : errLines));

    const std::optional<fs::path> built = platform::findIgnoringCase(package);
    if (built && (!leftOver || writeTimeOf(built) != leftOver))
        platform::copyFile(*built, fs::path(chosen.toStdString()), false);
}
