// The shell actions: open the selected item's temporary copy or the temporary folder with the desktop's
// opener, and extract every item below a folder the user picks.

#include "pakvue/core/extract_to_folder.h"
#include "pakvue/core/temporary_copies.h"
#include "pakvue/window/fmain.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QFile>

#include <string>
#include <vector>

namespace pakvue {

namespace {

constexpr char kSelectFolderTitle[] = "Select folder";

// The reverse of QFile::encodeName: the path's local bytes back to text for the desktop opener.
QString localText(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

}  // namespace

void TFormMain::ToolButton2Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (index < 0) {
        return;
    }
    const auto copy = temporaryCopyOf(index);
    // An unusable name gives no copy and so no box; copiesStillOurs is asked only for a real copy
    // and shows its own box.
    if (copy && copiesStillOurs()) {
        platform::ui::interaction().openWithDesktop(localText(platform::resolveIgnoringCase(*copy)));
    }
}

void TFormMain::ListBox1DblClick(QObject* Sender) {
    ToolButton2Click(Sender);
}

void TFormMain::ToolButton3Click(QObject*) {
    // The folder is opened whether or not a package is open or its copies are this window's.
    const auto folder = platform::resolveIgnoringCase(platform::programFolder() / pakvue::kTemporaryFolderShellName);
    platform::ui::interaction().openWithDesktop(localText(folder));
}

void TFormMain::ToolButton4Click(QObject*) {
    if (ListBox1->count() == 0) {
        return;
    }
    const QString chosen = BrowseForFolder(kSelectFolderTitle, nullptr);
    const std::filesystem::path folder(QFile::encodeName(chosen).toStdString());
    // A cancel gives an empty text, and a folder gone by now also stops the extraction.
    if (chosen.isEmpty() || !platform::folderExists(folder)) {
        return;
    }
    // Checked only after the folder is chosen, just before the copies are read.
    if (!copiesStillOurs()) {
        return;
    }
    std::vector<pakvue::ExtractItem> items;
    items.reserve(FileList.size());
    // Each item is extracted under its list text, read from the copy named by copyName.
    for (const pakvue::PkgListItem& item : FileList.items()) items.push_back({item.text, item.copyName});
    const auto outcomes = pakvue::extractToFolder(items, pakvue::temporaryFolder(), folder);
    const std::string skipped = pakvue::skippedFilesMessage(items, outcomes);
    // Nothing is shown when every item was extracted; otherwise all skipped items go in one box.
    if (!skipped.empty()) {
        platform::ui::errorBox(this, QString::fromStdString(skipped));
    }
}

QString BrowseForFolder(const QString& Title, QWidget* Owner) {
    return platform::ui::interaction().existingFolder(Owner, Title);
}

}  // namespace pakvue
