// The list editing: Add, Edit, Delete, Move up and Move down. Each changes FileList and the temporary
// copies, and ListBox1 shows the change; a failed copy, rename or delete of a temporary copy is ignored.

#include "pakvue/core/file_list_copies.h"
#include "pakvue/core/temporary_copies.h"
#include "pakvue/window/fadd.h"
#include "pakvue/window/fmain.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QLineEdit>

#include <filesystem>
#include <string>

namespace pakvue {

namespace {

// Move up and Move down: the selected item trades places with a neighbour, and the selection follows it.
// The temporary copies stay as they are.
void swapWithNeighbour(TFormMain& form, int selected, int neighbour) {
    form.FileList.swap(static_cast<std::size_t>(selected), static_cast<std::size_t>(neighbour));
    form.showItemText(selected);
    form.showItemText(neighbour);
    form.ListBox1->setItemIndex(neighbour);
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
    const std::string copyName = pakvue::distinctCopyName(
        platform::bareName(listText), [this](const std::string& name) { return FileList.hasCopyNamed(name); });
    pakvue::copyIntoTemporaryFolder(file, pakvue::temporaryFolder(), copyName);
    FileList.add({QFile::decodeName(listText.c_str()).toStdString(), pakvue::TFileEntry{}, copyName});
    ListBox1->addItem(QString::fromStdString(FileList.items().back().text));
}

void TFormMain::ToolButton8Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (index < 0) {
        return;
    }
    const QString oldText = ListBox1->item(index)->text();
    FormAdd->Edit1->setText(oldText);
    if (FormAdd->ShowModal() != TFormAdd::ModalResultOk) {
        return;
    }
    const QString newText = FormAdd->Edit1->text();
    if (newText.isEmpty() || newText == oldText) {
        return;
    }
    std::string copy = FileList.item(static_cast<std::size_t>(index)).copyName;
    const std::string newCopy = platform::bareName(newText.toStdString());
    // A copy that could not be renamed keeps its name, so the item still shows its own bytes.
    if (copy != newCopy && pakvue::renameTemporaryCopy(pakvue::temporaryFolder(), copy, newText.toStdString())) {
        copy = newCopy;
    }
    FileList.rename(static_cast<std::size_t>(index), newText.toStdString(), copy);
    showItemText(index);
}

void TFormMain::ToolButton9Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (index < 0) {
        return;
    }
    pakvue::deleteTemporaryCopy(pakvue::temporaryFolder(), FileList.item(static_cast<std::size_t>(index)).copyName);
    FileList.remove(static_cast<std::size_t>(index));
    delete ListBox1->takeItem(index);
    if (ListBox1->count() > 0) {
        ListBox1->setItemIndex(0);
        ListBox1Click(ListBox1);
    }
}

void TFormMain::ToolButton10Click(QObject*) {
    for (int index = 1; index < ListBox1->count(); ++index) {
        if (ListBox1->itemIndex() == index) {
            swapWithNeighbour(*this, index, index - 1);
        }
    }
}

void TFormMain::ToolButton11Click(QObject*) {
    for (int index = ListBox1->count() - 2; index >= 0; --index) {
        if (ListBox1->itemIndex() == index) {
            swapWithNeighbour(*this, index, index + 1);
        }
    }
}

}  // namespace pakvue
