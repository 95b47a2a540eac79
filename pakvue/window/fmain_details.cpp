/*
 * Shows the selected list item: its temporary copy is read into ViewBytes and the hex grid, then
 * the record kind, file type and option combo boxes are set, each with its hex Edit field. The
 * combo handlers write the user's choice into FileList through setLineType, setFileType and
 * setOption, then read the entry back, so the Edit fields show what FileList kept. ComboBox3's
 * items depend on the file type, so SetFileDetails rebuilds them before an option is selected.
 * Because selections set from code raise no change event, showing an entry never writes it back
 * into FileList.
 */
#include "pakvue/window/fmain.h"

#include "pakvue/core/hex_text.h"
#include "pakvue/window/fmain_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <climits>
#include <span>

namespace pakvue {

namespace {

using namespace fmain_texts;

QString hexText(std::uint32_t value) { return QString::fromStdString(pakvue::hex8(value)); }

// File, Component and Null share the single "-" item; a type not listed gets an empty list, so
// ComboBox3 ends empty and no option can be chosen.
std::span<const char* const> optionsOf(pakvue::FileType fileType) {
    using pakvue::FileType;
    switch (fileType) {
    case FileType::File:
    case FileType::Component:
    case FileType::Null: return kNoOptions;
    case FileType::DisplayText: return kTextFileOptions;
    case FileType::Run: return kRunFileOptions;
    case FileType::Mime: return kOpenFileOptions;
    default: return {};
    }
}

// A value from the package past the list's end leaves the selection as it was: LineType 9 against
// the 7 line types changes nothing.
void selectIfListed(QComboBox* list, std::uint32_t index) {
    if (index < static_cast<std::uint32_t>(list->count())) list->setCurrentIndex(static_cast<int>(index));
}

// The option item of Details; none when the list has no such item.
void selectOptionOf(QComboBox* options, std::uint32_t details) {
    // Filling an empty combo box with addItem makes its first item current, so the selection is
    // cleared first; otherwise an unlisted Details would show option 0.
    options->setCurrentIndex(-1);
    selectIfListed(options, pakvue::optionOf(details));
}

}  // namespace

void TFormMain::ListBox1Click(QObject*) {
    const int index = ListBox1->itemIndex();
    // Both checks come before anything is read; ListBox1Click also runs from code after an open, a
    // delete and a press on the list.
    if (ListBox1->count() == 0 || index < 0) return;
    if (!copiesStillOurs()) return;
    // A name that cannot be a file name is turned into an error whose path is the list text and
    // whose reason is kInvalidFileName, so both failures share the box below.
    const std::optional<std::filesystem::path> copy = temporaryCopyOf(index);
    auto bytes = copy ? pakvue::FileBytes::open(*copy)
                      : platform::Expected<pakvue::FileBytes>(platform::Error{ListBox1->item(index)->text().toStdString(),
                                                                              kInvalidFileName});
    if (!bytes) {
        // The copy's path when reading failed, the list text when the name was refused.
        const std::string shown = copy ? copy->string() : bytes.error().path;
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(QString::fromStdString(shown),
                                                                      QString::fromStdString(bytes.error().reason)));
        // On failure ViewBytes, the grid and the detail fields keep the previously shown item.
        return;
    }
    ViewBytes = std::move(*bytes);
    hexCells_.setBytes(ViewBytes.bytes());
    const std::size_t rows = pakvue::HexGridModel::rowCountFor(ViewBytes.size());
    // The grid counts rows as int, so a file needing more rows shows only its first INT_MAX.
    RxDrawGrid1->setRowCount(rows > INT_MAX ? INT_MAX : static_cast<int>(rows));
    RxDrawGrid1->viewport()->update();

    // A ListBox1 row past FileList's end gets its bytes shown but no details.
    if (const auto selected = selectedItem()) showFileDetails(FileList.item(*selected).entry);
}

// SetFileDetails must run before the option is selected, since it clears and refills ComboBox3.
void TFormMain::showFileDetails(const pakvue::TFileEntry& entry) {
    selectIfListed(ComboBox1, entry.LineType);
    Edit1->setText(hexText(entry.LineType));
    selectIfListed(ComboBox2, static_cast<std::uint32_t>(entry.FileType));
    Edit2->setText(hexText(static_cast<std::uint32_t>(entry.FileType)));
    SetFileDetails(entry.FileType);
    selectOptionOf(ComboBox3, entry.Details);
    Edit3->setText(hexText(entry.Details));
}

void TFormMain::SetFileDetails(pakvue::FileType FileType) {
    ComboBox3->clear();
    for (const char* item : optionsOf(FileType)) ComboBox3->addItem(item);
}

std::optional<std::size_t> TFormMain::selectedItem() const {
    const int index = ListBox1->itemIndex();
    // This bound keeps the combo handlers from writing to an index FileList does not have.
    if (index < 0 || static_cast<std::size_t>(index) >= FileList.size()) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void TFormMain::ComboBox1Change(QObject*) {
    const auto selected = selectedItem();
    // An index of -1 means no item is chosen, and nothing is written.
    if (!selected || ComboBox1->currentIndex() < 0) return;
    FileList.setLineType(*selected, static_cast<std::uint32_t>(ComboBox1->currentIndex()));
    Edit1->setText(hexText(FileList.item(*selected).entry.LineType));
}

void TFormMain::ComboBox2Change(QObject*) {
    const auto selected = selectedItem();
    if (!selected || ComboBox2->currentIndex() < 0) return;
    // The row number is taken as the FileType value: row k of kFileTypes stands for type k.
    FileList.setFileType(*selected, static_cast<pakvue::FileType>(ComboBox2->currentIndex()));
    const pakvue::TFileEntry& entry = FileList.item(*selected).entry;
    Edit2->setText(hexText(static_cast<std::uint32_t>(entry.FileType)));
    SetFileDetails(entry.FileType);
    // The entry is reread after setFileType, so the option shown is whatever Details setFileType
    // left, matched against the new option list.
    selectOptionOf(ComboBox3, entry.Details);
    Edit3->setText(hexText(entry.Details));
}

void TFormMain::ComboBox3Change(QObject*) {
    const auto selected = selectedItem();
    if (!selected || ComboBox3->currentIndex() < 0) return;
    FileList.setOption(*selected, static_cast<std::uint32_t>(ComboBox3->currentIndex()));
    Edit3->setText(hexText(FileList.item(*selected).entry.Details));
}

void TFormMain::RxDrawGrid1DrawCell(QObject*, int ACol, int ARow, QPainter& Canvas, const QRect& Rect) {
    const bool itemSelected = ListBox1->itemIndex() >= 0;
    const pakvue::HexCell cell = hexCells_.cell(ACol, ARow, {RxDrawGrid1->col(), RxDrawGrid1->row()}, itemSelected);
    // An empty text leaves the cell wholly undrawn, its background included.
    if (cell.text.empty()) return;
    if (cell.background)
        Canvas.fillRect(Rect, QColor(cell.background->red, cell.background->green, cell.background->blue));
    // Any alignment other than Centre is drawn right-aligned.
    const Qt::Alignment alignment = cell.alignment == pakvue::CellAlignment::Centre ? Qt::AlignHCenter : Qt::AlignRight;
    RxDrawGrid1->drawCellText(Canvas, Rect, QString::fromStdString(cell.text), alignment);
}

}  // namespace pakvue
