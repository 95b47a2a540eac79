#include "pakvue/window/fmain.h"

#include "pakvue/core/hex_text.h"
#include "pakvue/window/fmain_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <climits>
#include <span>

namespace {

using namespace fmain_texts;

constexpr std::uint32_t kOptionBits = 0x0F;  // the part of Details an option choice replaces
constexpr std::uint32_t kOptionByte = 0xFF;  // the part of Details that selects the option shown

QString hexText(std::uint32_t value) { return QString::fromStdString(pakvue::hex8(value)); }

std::span<const char* const> optionsOf(std::uint32_t fileType) {
    switch (fileType) {
    case 0:
    case 2:
    case 4: return kNoOptions;
    case 1: return kTextFileOptions;
    case 3: return kRunFileOptions;
    case 5: return kOpenFileOptions;
    default: return {};
    }
}

void selectIfListed(QComboBox* list, std::uint32_t index) {
    if (index < static_cast<std::uint32_t>(list->count())) list->setCurrentIndex(static_cast<int>(index));
}

// The option item of the low byte of Details; none when the list has no such item.
void selectOptionOf(QComboBox* options, std::uint32_t details) {
    options->setCurrentIndex(-1);
    selectIfListed(options, details & kOptionByte);
}

}  // namespace

void TFormMain::ListBox1Click(QObject*) {
    const int index = ListBox1->itemIndex();
    if (ListBox1->count() == 0 || index < 0) return;
    if (!copiesStillOurs()) return;
    const std::optional<std::filesystem::path> copy = temporaryCopyOf(index);
    auto bytes = copy ? pakvue::FileBytes::open(*copy)
                      : platform::Expected<pakvue::FileBytes>(platform::Error{ListBox1->item(index)->text().toStdString(),
                                                                              kInvalidFileName});
    if (!bytes) {
        const std::string shown = copy ? copy->string() : bytes.error().path;
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(QString::fromStdString(shown),
                                                                      QString::fromStdString(bytes.error().reason)));
        return;
    }
    ViewBytes = std::move(*bytes);
    hexCells_.setBytes(ViewBytes.bytes());
    const std::size_t rows = pakvue::HexGridModel::rowCountFor(ViewBytes.size());
    RxDrawGrid1->setRowCount(rows > INT_MAX ? INT_MAX : static_cast<int>(rows));
    RxDrawGrid1->viewport()->update();

    if (index < static_cast<int>(FileEntries.size())) showFileDetails(FileEntries[index]);
}

void TFormMain::showFileDetails(const pakvue::TFileEntry& entry) {
    selectIfListed(ComboBox1, entry.LineType);
    Edit1->setText(hexText(entry.LineType));
    selectIfListed(ComboBox2, entry.FileType);
    Edit2->setText(hexText(entry.FileType));
    SetFileDetails(entry.FileType);
    selectOptionOf(ComboBox3, entry.Details);
    Edit3->setText(hexText(entry.Details));
}

void TFormMain::SetFileDetails(std::uint32_t FileType) {
    ComboBox3->clear();
    for (const char* item : optionsOf(FileType)) ComboBox3->addItem(item);
}

bool TFormMain::selectedEntry(pakvue::TFileEntry*& entry) {
    const int index = ListBox1->itemIndex();
    if (ListBox1->count() == 0 || index < 0 || index >= static_cast<int>(FileEntries.size())) return false;
    entry = &FileEntries[index];
    return true;
}

void TFormMain::ComboBox1Change(QObject*) {
    pakvue::TFileEntry* entry = nullptr;
    if (!selectedEntry(entry) || ComboBox1->currentIndex() < 0) return;
    entry->LineType = static_cast<std::uint32_t>(ComboBox1->currentIndex());
    Edit1->setText(hexText(entry->LineType));
}

void TFormMain::ComboBox2Change(QObject*) {
    pakvue::TFileEntry* entry = nullptr;
    if (!selectedEntry(entry) || ComboBox2->currentIndex() < 0) return;
    entry->FileType = static_cast<std::uint32_t>(ComboBox2->currentIndex());
    Edit2->setText(hexText(entry->FileType));
    SetFileDetails(entry->FileType);
    selectOptionOf(ComboBox3, entry->Details);
    Edit3->setText(hexText(entry->Details));
}

void TFormMain::ComboBox3Change(QObject*) {
    pakvue::TFileEntry* entry = nullptr;
    if (!selectedEntry(entry) || ComboBox3->currentIndex() < 0) return;
    entry->Details = (entry->Details & ~kOptionBits) | static_cast<std::uint32_t>(ComboBox3->currentIndex());
    Edit3->setText(hexText(entry->Details));
}

void TFormMain::RxDrawGrid1DrawCell(QObject*, int ACol, int ARow, QPainter& Canvas, const QRect& Rect) {
    const bool itemSelected = ListBox1->itemIndex() >= 0;
    const pakvue::HexCell cell = hexCells_.cell(ACol, ARow, {RxDrawGrid1->col(), RxDrawGrid1->row()}, itemSelected);
    if (cell.text.empty()) return;
    if (cell.background)
        Canvas.fillRect(Rect, QColor(cell.background->red, cell.background->green, cell.background->blue));
    const Qt::Alignment alignment = cell.alignment == pakvue::CellAlignment::Centre ? Qt::AlignHCenter : Qt::AlignRight;
    RxDrawGrid1->drawCellText(Canvas, Rect, QString::fromStdString(cell.text), alignment);
}
