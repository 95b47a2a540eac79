/*
 * Opens a package and shows it: any early open is waited for and its result used when its path
 * matches, otherwise the core opens the file. A folder failure stops before anything is reset, so
 * the previous package stays shown; read and format failures stop after the list, memo and
 * FileList are cleared. openMark_ is taken from each open that gets past the folder, so
 * copiesStillOurs can tell this window's copies from another open's.
 */
#include "pakvue/window/fmain.h"

#include "pakvue/core/open_package.h"
#include "platform/core/paths.h"

#include <optional>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pakvue {

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void TFormMain::setEarlyOpen(std::string path, std::future<pakvue::OpenedPackage> opened) {
    earlyOpenPath_ = std::move(path);
    earlyOpen_ = std::move(opened);
}

// The text is turned into the file system's bytes for the open, while Path stays the text shown in
// the status bar.
void TFormMain::OpenSIS(const QString& Path) { openPackageFile(QFile::encodeName(Path).toStdString(), Path); }

void TFormMain::openPackageFile(const std::string& path, const QString& Path) {
    std::optional<pakvue::OpenedPackage> early;
    // Never two opens on the temporary folder at once: the early one ends first, whatever it opened.
    if (earlyOpen_.valid()) early = earlyOpen_.get();
    // An early open for a different path is still waited for, its result dropped, and this path
    // opened anew.
    pakvue::OpenedPackage opened =
        early && path == earlyOpenPath_ ? std::move(*early) : pakvue::openPackage(platform::programFolder(), path);
    if (opened.folderFailure) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(text(opened.folderFailure->path),
                                                                        text(opened.folderFailure->reason)));
        return;
    }

    FileList.clear();
    ListBox1->clear();
    Memo1->clear();
    openMark_ = std::move(opened.openMark);
    StatusBar1->setPanelText(Path);

    if (opened.readFailure) {
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(Path, text(opened.readFailure->reason)));
        return;
    }
    if (opened.wrongFormat) {
        platform::ui::errorBox(this, pakvue::kWrongFormatMessage);
        return;
    }

    Edit5->setText(text(opened.header.uid));
    Edit6->setText(text(opened.header.majorVersion));
    Edit7->setText(text(opened.header.minorVersion));
    // Requisite UID and product name are not filled from the package; they are only cleared.
    Edit8->clear();
    Edit9->clear();
    Edit4->setText(text(opened.header.name));

    FileList.showOpened(std::move(opened.files));
    showList();
    // Only the last report is shown, replacing the path in the status bar.
    if (!opened.reports.empty()) StatusBar1->setPanelText(text(opened.reports.back()));

    // The list is already shown when the stop box appears, holding the items read before the stop.
    if (opened.stop) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(text(opened.stop->path), text(opened.stop->reason)));
        return;
    }
    // setItemIndex runs no handler, so the first item is shown by calling ListBox1Click directly.
    if (ListBox1->count() > 0) {
        ListBox1->setItemIndex(0);
        ListBox1Click(ListBox1);
    }
}

}  // namespace pakvue
