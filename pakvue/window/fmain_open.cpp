#include "pakvue/window/fmain.h"

#include "pakvue/core/package_reader.h"
#include "pakvue/core/temporary_copies.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void TFormMain::OpenSIS(const QString& Path) {
    const std::filesystem::path folder = pakvue::temporaryFolder();
    if (auto failure = pakvue::prepareTemporaryFolder(folder)) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(text(failure->path), text(failure->reason)));
        return;
    }

    ListBox1->clear();
    Memo1->clear();
    FileEntries.clear();
    StatusBar1->setPanelText(Path);

    const auto package = platform::readWholeFile(Path.toStdString());
    if (!package) {
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(Path, text(package.error().reason)));
        return;
    }
    const auto contents = pakvue::readPackage(*package);
    if (!contents) {
        platform::ui::errorBox(this, pakvue::kWrongFormatMessage);
        return;
    }

    Edit5->setText(text(contents->header.uid));
    Edit6->setText(text(contents->header.majorVersion));
    Edit7->setText(text(contents->header.minorVersion));
    Edit8->clear();
    Edit9->clear();
    Edit4->setText(text(contents->header.name));

    const pakvue::TemporaryCopiesOutcome copies = pakvue::writeTemporaryCopies(*package, *contents, folder);
    for (std::size_t index = 0; index < copies.filesListed; ++index) {
        const pakvue::PackageFile& file = contents->files[index];
        ListBox1->insertItem(0, text(file.listText));
        FileEntries.insert(FileEntries.begin(), file.entry);
    }
    if (!copies.reports.empty()) StatusBar1->setPanelText(text(copies.reports.back()));

    if (copies.stop) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(text(copies.stop->path), text(copies.stop->reason)));
        return;
    }
    if (ListBox1->count() > 0) {
        ListBox1->setItemIndex(0);
        ListBox1Click(ListBox1);
    }
}
