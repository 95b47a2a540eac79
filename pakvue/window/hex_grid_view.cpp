/*
 * Draws a virtual grid whose geometry comes only from the per-column widths and one row height
 * shared by every row, with the vertical scroll bar's value giving the first scrolling row shown.
 * Painting, hit testing and cellRect all share that arithmetic: the heading row sits at y 0, and
 * scrolling row r sits at rowHeight_ * (1 + r - topRow()). Each visible cell is painted by
 * emitting drawCell, and the current cell moves by keys or clicks through setCurrentCell, which
 * also scrolls it into view. A lazily created QLineEdit serves as the editor and drops its text
 * whenever it closes. Column fits are stored in colFits_ and applied again when the row count or
 * the font changes; fitHexGridColumns builds its fit texts by running a HexGridModel over all 256
 * byte values.
 */
#include "pakvue/window/hex_grid_view.h"

#include "pakvue/core/hex_grid_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace pakvue {

namespace {

constexpr int kSizingMargin = 3;  // how near a column edge the mouse may be to drag its width
// Kept on both sides of a cell's text by drawCellText, and counted once in cellTextWidth.
constexpr int kTextMargin = 2;
// setColWidth never goes below this, so dragging an edge past its column's left side still leaves
// a one-pixel column.
constexpr int kSmallestColumn = 1;

}  // namespace

// Every column starts 64 pixels wide with an empty fit (least 0, no texts, no rowTexts), which
// applyFits skips.
TRxDrawGrid::TRxDrawGrid(int columnCount, QWidget* parent)
    : QAbstractScrollArea(parent),
      colWidths_(static_cast<std::size_t>(columnCount), 64),
      colFits_(static_cast<std::size_t>(columnCount)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBar();
}

void TRxDrawGrid::setRowCount(int rows) {
    // At least the heading row and one scrolling row, so the clamp range [1, rowCount_ - 1] below
    // is never empty; for example, rows 0 gives 2.
    rowCount_ = std::max(rows, 2);
    // The editor is closed before row_ may move, since its geometry belongs to the old cell.
    hideEditor();
    row_ = std::clamp(row_, 1, rowCount_ - 1);
    // Only columns with row texts are refitted here, and only ever wider.
    applyFits(true);
    updateScrollBar();
    viewport()->update();
}

void TRxDrawGrid::setColWidth(int column, int width) {
    // at() throws std::out_of_range for a column outside the grid.
    colWidths_.at(column) = std::max(width, kSmallestColumn);
    viewport()->update();
}

void TRxDrawGrid::fitColWidth(int column, int least, const QStringList& texts) {
    // Replaces any earlier row-text fit; the stored fit is what a font change reapplies.
    colFits_.at(column) = {least, texts, {}};
    setColWidth(column, fittedWidth(colFits_[column]));
}

void TRxDrawGrid::fitColWidthToRows(int column, int least, RowTexts texts) {
    colFits_.at(column) = {least, {}, std::move(texts)};
    setColWidth(column, fittedWidth(colFits_[column]));
}

// The margin on the side a right-aligned text keeps to; the text may reach the cell's other edge. The
// laid-out widths leave no more: a wider byte column pushes the character columns out of the view.
int TRxDrawGrid::cellTextWidth(const QString& text) const {
    return fontMetrics().horizontalAdvance(text) + kTextMargin;
}

int TRxDrawGrid::fittedWidth(const ColumnFit& fit) const {
    int width = fit.least;
    // When rowTexts is set, it takes the place of texts and is asked for the current row count's
    // texts.
    for (const QString& text : fit.rowTexts ? fit.rowTexts(rowCount_) : fit.texts)
        width = std::max(width, cellTextWidth(text));
    return width;
}

// A new row count only widens what its texts need, so a width the user dragged stays; a new font fits
// every column afresh.
void TRxDrawGrid::applyFits(bool rowsChanged) {
    for (int column = 0; column < colCount(); ++column) {
        const ColumnFit& fit = colFits_[column];
        // A fit with no row texts and an empty list is never refitted, so a column given only a
        // plain width keeps it.
        if (rowsChanged && fit.rowTexts)
            setColWidth(column, std::max(colWidths_[column], fittedWidth(fit)));
        else if (!rowsChanged && (fit.rowTexts || !fit.texts.isEmpty()))
            setColWidth(column, fittedWidth(fit));
    }
}

void TRxDrawGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The base handler runs first, so fontMetrics() already reflects the new font when the widths
    // are refitted.
    if (event->type() == QEvent::FontChange) applyFits(false);
}

void TRxDrawGrid::setDefaultRowHeight(int height) {
    // Kept at least 1 because visibleScrollingRows and rowAt divide by it.
    rowHeight_ = std::max(height, 1);
    updateScrollBar();
    viewport()->update();
}

// Scroll value 0 puts row 1 right under the heading row.
int TRxDrawGrid::topRow() const { return 1 + verticalScrollBar()->value(); }

int TRxDrawGrid::visibleScrollingRows() const {
    // The heading row's height is taken off first, and integer division counts only whole rows; a
    // 100-pixel viewport with 22-pixel rows gives (100 - 22) / 22 = 3.
    return std::max(1, (viewport()->height() - rowHeight_) / rowHeight_);
}

void TRxDrawGrid::updateScrollBar() {
    const int rows = visibleScrollingRows();
    verticalScrollBar()->setPageStep(rows);
    // The largest value leaves the last row in the last wholly visible slot: with 10 rows (9
    // scrolling) and 3 visible, the maximum is 6, so topRow is 7 and rows 7 to 9 show.
    verticalScrollBar()->setRange(0, std::max(0, rowCount_ - 1 - rows));
}

int TRxDrawGrid::columnLeft(int column) const {
    int left = 0;
    for (int c = 0; c < column; ++c) left += colWidths_[c];
    return left;
}

int TRxDrawGrid::columnAt(int x) const {
    int right = 0;
    for (int c = 0; c < colCount(); ++c) {
        right += colWidths_[c];
        // A negative x lands in column 0, since it is below the first right edge.
        if (x < right) return c;
    }
    return -1;
}

int TRxDrawGrid::rowAt(int y) const {
    if (y < 0) return -1;
    // The heading band answers row 0 whatever the scroll position.
    if (y < rowHeight_) return 0;
    // With 22-pixel rows and topRow 5, y 50 gives 5 + (50 - 22) / 22 = 6.
    const int row = topRow() + (y - rowHeight_) / rowHeight_;
    return row < rowCount_ ? row : -1;
}

int TRxDrawGrid::sizingColumnAt(QPoint at) const {
    if (at.y() < 0 || at.y() >= rowHeight_) return -1;
    int right = 0;
    for (int c = 0; c < colCount(); ++c) {
        right += colWidths_[c];
        // The edge counts within kSizingMargin pixels on either side, and the leftmost match wins
        // when narrow columns bring two edges that close together.
        if (std::abs(at.x() - right) <= kSizingMargin) return c;
    }
    return -1;
}

QRect TRxDrawGrid::cellRect(int column, int row) const {
    if (column < 0 || column >= colCount() || row < 0 || row >= rowCount_) return {};
    int top = 0;
    if (row > 0) {
        // Rows scrolled above the view have no rectangle; rows below it get a top past the
        // viewport and are emptied by the intersects test.
        if (row < topRow()) return {};
        top = rowHeight_ * (1 + row - topRow());
    }
    const QRect cell(columnLeft(column), top, colWidths_[column], rowHeight_);
    // A partly visible cell returns its whole rectangle, unclipped.
    return cell.intersects(viewport()->rect()) ? cell : QRect();
}

void TRxDrawGrid::drawCellText(QPainter& canvas, const QRect& rect, const QString& text,
                               Qt::Alignment alignment) const {
    canvas.setPen(palette().color(QPalette::Text));
    canvas.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), int(alignment | Qt::AlignVCenter), text);
}

void TRxDrawGrid::paintEvent(QPaintEvent*) {
    QPainter canvas(viewport());
    canvas.setFont(font());
    // The whole viewport is cleared first, so the area right of the last column and below the last
    // row shows the base colour.
    canvas.fillRect(viewport()->rect(), palette().base());
    const int height = viewport()->height();
    const int width = viewport()->width();
    // Columns are painted left to right until one starts at or past the viewport's right edge.
    auto paintRow = [&](int row, int top) {
        int left = 0;
        for (int column = 0; column < colCount() && left < width; ++column) {
            const QRect cell(left, top, colWidths_[column], rowHeight_);
            left += colWidths_[column];
            const bool heading = row == 0 || column == 0;
            canvas.fillRect(cell, heading ? palette().button() : palette().base());
            // The painter's state is saved and the clip set to the cell, so a handler can change
            // pen or font and cannot draw outside its cell.
            canvas.save();
            canvas.setClipRect(cell);
            // The painter exists only for this paint event, so handlers must draw during the call.
            emit drawCell(column, row, &canvas, cell);
            canvas.restore();
            // The focus frame is drawn only while the grid has focus; focusInEvent and
            // focusOutEvent repaint to add or remove it.
            if (column == col_ && row == row_ && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = cell;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
            }
        }
    };
    paintRow(0, 0);
    // The last row is painted even when only its top part fits, since the loop tests only its top.
    for (int row = topRow(), top = rowHeight_; row < rowCount_ && top < height; ++row, top += rowHeight_)
        paintRow(row, top);
}

void TRxDrawGrid::setCurrentCell(int column, int row) {
    // Clamping keeps the current cell off the heading row and column and inside the grid.
    column = std::clamp(column, 1, colCount() - 1);
    row = std::clamp(row, 1, rowCount_ - 1);
    // The editor closes only when the cell actually moves.
    if (column != col_ || row != row_) hideEditor();
    col_ = column;
    row_ = row;
    const int rows = visibleScrollingRows();
    // Scrolls just far enough: an upper row becomes the top row, and a lower one becomes the last
    // wholly visible row; with 3 visible rows, row 12 sets the value to 9, so topRow is 10 and
    // rows 10 to 12 show.
    if (row < topRow())
        verticalScrollBar()->setValue(row - 1);
    else if (row >= topRow() + rows)
        verticalScrollBar()->setValue(row - rows);
    viewport()->update();
}

void TRxDrawGrid::keyPressEvent(QKeyEvent* event) {
    // Emitted before the grid acts on the key, so the owner sees the current cell as it was.
    emit keyDown(event);
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int page = visibleScrollingRows();
    switch (event->key()) {
    case Qt::Key_Up: setCurrentCell(col_, row_ - 1); break;
    case Qt::Key_Down: setCurrentCell(col_, row_ + 1); break;
    case Qt::Key_Left: setCurrentCell(col_ - 1, row_); break;
    case Qt::Key_Right: setCurrentCell(col_ + 1, row_); break;
    case Qt::Key_PageUp: setCurrentCell(col_, row_ - page); break;
    case Qt::Key_PageDown: setCurrentCell(col_, row_ + page); break;
    // Home goes to the first data column; Ctrl+Home also goes to row 1.
    case Qt::Key_Home: setCurrentCell(1, control ? 1 : row_); break;
    case Qt::Key_End: setCurrentCell(colCount() - 1, control ? rowCount_ - 1 : row_); break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    // Each of these keys opens the editor empty.
    case Qt::Key_Enter: showEditor({}); break;
    default:
        // A printable character opens the editor holding that character; any other key goes to the
        // scroll area's own handling.
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            showEditor(event->text());
        else
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void TRxDrawGrid::mousePressEvent(QMouseEvent* event) {
    // Any button takes focus, even one that does nothing else.
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton) return;
    // A press on a heading-row column edge starts a width drag in place of selecting a cell.
    sizingColumn_ = sizingColumnAt(at);
    if (sizingColumn_ >= 0) return;
    const int column = columnAt(at.x());
    const int row = rowAt(at.y());
    // Clicks on the heading row, the heading column or past the grid select nothing.
    if (column >= 1 && row >= 1) setCurrentCell(column, row);
}

void TRxDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (sizingColumn_ >= 0) {
        // The new width is the mouse's distance from the column's left edge, floored at
        // kSmallestColumn by setColWidth.
        setColWidth(sizingColumn_, at.x() - columnLeft(sizingColumn_));
        return;
    }
    // Mouse tracking makes these moves arrive without a button held, so the cursor shows the split
    // shape whenever it is over a draggable edge.
    viewport()->setCursor(sizingColumnAt(at) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

// A release of any button ends a drag.
void TRxDrawGrid::mouseReleaseEvent(QMouseEvent*) { sizingColumn_ = -1; }

void TRxDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a double click on the current cell opens the editor; the first press of the double
    // click has already made it current.
    if (columnAt(at.x()) == col_ && rowAt(at.y()) == row_) showEditor({});
}

void TRxDrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The page step and the scroll range depend on the viewport's height.
    updateScrollBar();
}

// The scroll deltas are ignored: the whole viewport is painted again from topRow, and the editor
// closes because its geometry was set for the old position.
void TRxDrawGrid::scrollContentsBy(int, int) {
    hideEditor();
    viewport()->update();
}

void TRxDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TRxDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// editor_ is null until the editor is first shown.
bool TRxDrawGrid::editorShowing() const { return editor_ && editor_->isVisible(); }

void TRxDrawGrid::showEditor(const QString& text) {
    const QRect cell = cellRect(col_, row_);
    // An empty rectangle means the current cell is not in view, so the editor stays closed.
    if (cell.isEmpty()) return;
    if (!editor_) {
        // Created once as a child of the viewport; the event filter lets the grid see its keys and
        // its loss of focus.
        editor_ = new QLineEdit(viewport());
        editor_->setFrame(false);
        editor_->installEventFilter(this);
    }
    editor_->setGeometry(cell);
    editor_->setText(text);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void TRxDrawGrid::hideEditor() {
    if (!editorShowing()) return;
    // Focus returns to the grid only if the editor held it, so closing the editor never takes
    // focus from another widget.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    // Clearing drops whatever was typed, as the grid keeps no edits.
    editor_->clear();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
}

bool TRxDrawGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Escape, Return and Enter all close the editor, and the key is consumed.
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                hideEditor();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // On focus loss the editor is hidden directly rather than through hideEditor, so focus
            // is not pulled back to the grid; the event is then passed on.
            editor_->hide();
            editor_->clear();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

namespace {

// The widest text an offset below `largest` can have: past the leading zeros, the leading digit is at
// most the largest offset's, every digit after it may be any, and the last is always 0 (rows hold 16).
QString widestOffset(const TRxDrawGrid& grid, const QStringList& digits, std::uint64_t largest, int length) {
    // Of the first `count` digit texts, the one widest in the grid's font.
    auto widestOf = [&](qsizetype count) {
        return *std::ranges::max_element(digits.begin(), digits.begin() + count, {},
                                         [&](const QString& digit) { return grid.cellTextWidth(digit); });
    };
    // Lower-case hex with no leading zeros, which is why its first character is upper-cased before
    // the lookup.
    const QString top = QString::number(largest, 16);
    const auto significant = static_cast<int>(top.size());
    // An offset of one significant digit can only be 0, so every digit is the first digit text.
    if (significant < 2) return digits.front().repeated(length);
    // The number of digit texts up to and including the largest offset's leading digit; the
    // indexOf lookup relies on digits holding the upper-case digits in value order.
    const qsizetype leading = digits.indexOf(top.front().toUpper()) + 1;
    // For a largest offset of 0x1A30 and length 8: four zero digits, the wider of the first two
    // digit texts, two of the widest digit text, and a final zero digit.
    return digits.front().repeated(length - significant) + widestOf(leading) +
           widestOf(digits.size()).repeated(significant - 2) + digits.front();
}

}  // namespace

void fitHexGridColumns(TRxDrawGrid& grid) {
    using namespace pakvue::hex_grid;
    // Every byte value once, shown through the model, gives every text a byte cell can hold.
    std::array<std::uint8_t, 256> everyByte{};
    // Fills 0 through 255 in order, so each byte value appears once.
    std::iota(everyByte.begin(), everyByte.end(), std::uint8_t{0});
    pakvue::HexGridModel model;
    model.setBytes(everyByte);
    QStringList byteTexts, digits;
    // The byte texts come from the hex columns of each row these bytes fill.
    for (int row = 1; row <= static_cast<int>(everyByte.size()) / kBytesPerRow; ++row)
        for (int i = 0; i < kBytesPerRow; ++i)
            byteTexts << QString::fromStdString(model.cell(kFirstHexColumn + i, row, {}, true).text);
    // Row 0 of the hex columns gives the heading digit texts.
    for (int i = 0; i < kBytesPerRow; ++i)
        digits << QString::fromStdString(model.cell(kFirstHexColumn + i, 0, {}, true).text);
    const QString heading = QString::fromStdString(model.cell(0, 0, {}, true).text);
    // Every offset text is taken to have the length of the one in row 1.
    const auto length = static_cast<int>(model.cell(0, 1, {}, true).text.size());

    // The grid is captured by reference, and the callable is stored in the grid's own fit, so it
    // lives no longer than the grid; digits, heading and length are copied.
    grid.fitColWidthToRows(0, kOffsetColumnWidth, [&grid, digits, heading, length](int rowCount) {
        // Row 1 shows offset 0, so the last of rows 1 to rowCount - 1 shows (rowCount - 2) *
        // kBytesPerRow; with 16 bytes per row, 5 rows give 48, and fewer than 2 rows give 0.
        const auto largest = static_cast<std::uint64_t>(std::max(rowCount - 2, 0)) * kBytesPerRow;
        return QStringList{heading, widestOffset(grid, digits, largest, length)};
    });
    // Each byte column must fit both any byte text and any heading digit.
    const QStringList hexTexts = byteTexts + digits;
    for (int i = 0; i < kBytesPerRow; ++i) {
        grid.fitColWidth(kFirstHexColumn + i, kHexColumnWidth, hexTexts);
        // No fit is recorded for the character columns, so font and row-count changes leave their
        // widths alone.
        grid.setColWidth(kFirstCharacterColumn + i, kCharacterColumnWidth);
    }
}

}  // namespace pakvue
