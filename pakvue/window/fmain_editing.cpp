// The list editing: Add, Edit, Delete, Move up and Move down. Each keeps ListBox1, FileEntries and the
// temporary copies in step; a failed copy, rename or delete of a temporary copy is ignored.

#include "pakvue/core/file_list_copies.h"
#include "pakvue/core/temporary_copies.h"
#include "pakvue/window/fadd.h"
#include "pakvue/window/fmain.h"
#include "platform/core/letter_case.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QLineEdit>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

// Move up and Move down: the selected item trades its text and its entry with a neighbour, and the
// selection follows it, each text with its copy's name. The temporary copies stay as they are.
void swapWithNeighbour(TListBox& list, std::vector<pakvue::TFileEntry>& entries, int selected, int neighbour) {
    QListWidgetItem* moving = list.item(selected);
    QListWidgetItem* other = list.item(neighbour);
    const QString movingText = moving->text();
    const QVariant movingCopy = moving->data(Qt::UserRole);
    moving->setText(other->text());
    moving->setData(Qt::UserRole, other->data(Qt::UserRole));
    other->setText(movingText);
    other->setData(Qt::UserRole, movingCopy);
    std::swap(entries[selected], entries[neighbour]);
    list.setItemIndex(neighbour);
}

}  // namespace

void TFormMain::ToolButton7Click(QObject*) {
    const QString picked = platform::ui::interaction().openFileName(this, OpenDialog2);
    if (picked.isEmpty()) {
        return;
    }
    const std::filesystem::path file(QFile::encodeName(picked).toStdString());
    const std::string listText = pakvue::listTextOfLocalFile(file);
    // A name another item's copy has already would hand that item the added file's bytes.
    const std::string copyName = pakvue::distinctCopyName(platform::bareName(listText), [this](const std::string& name) {
        for (int index = 0; index < ListBox1->count(); ++index)
            if (platform::sameIgnoringCase(copyNameOf(index), name)) return true;
        return false;
    });
    const std::filesystem::path folder = pakvue::temporaryFolder();
    pakvue::copyIntoTemporaryFolder(file, folder, copyName);
    FileEntries.push_back(pakvue::TFileEntry{});
    ListBox1->addItem(QFile::decodeName(listText.c_str()));
    setCopyNameOf(ListBox1->count() - 1, copyName);
}

void TFormMain::ToolButton8Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (index < 0) {
        return;
    }
    QListWidgetItem* item = ListBox1->item(index);
    const QString oldText = item->text();
    FormAdd->Edit1->setText(oldText);
    if (FormAdd->ShowModal() != TFormAdd::ModalResultOk) {
        return;
    }
    const QString newText = FormAdd->Edit1->text();
    if (newText.isEmpty() || newText == oldText) {
        return;
    }
    const std::string oldCopy = copyNameOf(index);
    const std::string newCopy = platform::bareName(newText.toStdString());
    // A copy that could not be renamed keeps its name, so the item still shows its own bytes.
    if (oldCopy != newCopy && pakvue::renameTemporaryCopy(pakvue::temporaryFolder(), oldCopy, newText.toStdString())) {
        setCopyNameOf(index, newCopy);
    }
    item->setText(newText);
}

void TFormMain::ToolButton9Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (index < 0) {
        return;
    }
    const std::string copyName = copyNameOf(index);
    pakvue::deleteTemporaryCopy(pakvue::temporaryFolder(), copyName);
    FileEntries.erase(FileEntries.begin() + index);
    delete ListBox1->takeItem(index);
    if (ListBox1->count() > 0) {
        ListBox1->setItemIndex(0);
        ListBox1Click(ListBox1);
    }
}

void TFormMain::ToolButton10Click(QObject*) {
    for (int index = 1; index < ListBox1->count(); ++index) {
        if (ListBox1->itemIndex() == index) {
            swapWithNeighbour(*ListBox1, FileEntries, index, index - 1);
        }
    }
}

void TFormMain::ToolButton11Click(QObject*) {
    for (int index = ListBox1->count() - 2; index >= 0; --index) {
        if (ListBox1->itemIndex() == index) {
            swapWithNeighbour(*ListBox1, FileEntries, index, index + 1);
        }
    }
}
