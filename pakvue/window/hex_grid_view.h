#pragma once
// The draw grid of the component pack: a virtual grid that asks its owner to draw each visible cell and
// keeps nothing per row, so its row count may be in the millions. One heading row and one heading column
// stay in place; only the rows scroll (vertical scroll bar only). Column widths can be dragged at the
// heading row. The current cell moves with the arrow and page keys and a click. Editing is on: F2, Enter,
// a typed character or a double click opens an editor over the current cell, and whatever is typed there
// is dropped when it closes, since the owner draws the cells from its own data.

#include <QAbstractScrollArea>
#include <QStringList>

#include <functional>
#include <vector>

class QLineEdit;

namespace pakvue {

class TRxDrawGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TRxDrawGrid(int columnCount, QWidget* parent = nullptr);

    int colCount() const { return static_cast<int>(colWidths_.size()); }
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int colWidth(int column) const { return colWidths_.at(column); }
    void setColWidth(int column, int width);
    // The column at least `least` wide and wide enough for each text it may show in the grid's font with
    // the cell-text margins; worked out again whenever the font changes, so no text of it is ever cut.
    void fitColWidth(int column, int least, const QStringList& texts);
    // The same for a column whose texts follow the row count; worked out again when that changes too.
    using RowTexts = std::function<QStringList(int rowCount)>;
    void fitColWidthToRows(int column, int least, RowTexts texts);
    // The width the cell-text routine needs for `text` in the grid's font.
    int cellTextWidth(const QString& text) const;
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);

    // The current cell, never in the heading row or column.
    int col() const { return col_; }
    int row() const { return row_; }
    void setCurrentCell(int column, int row);  // kept within the grid and scrolled into view
    int topRow() const;                       // first scrolling row shown

    // Where a cell lies in the viewport; empty when it is not shown.
    QRect cellRect(int column, int row) const;
    QLineEdit* inplaceEditor() const { return editor_; }
    bool editorShowing() const;

    // The cell-text routine: the text in the cell with a small margin, centred vertically.
    void drawCellText(QPainter& canvas, const QRect& rect, const QString& text, Qt::Alignment alignment) const;

signals:
    void drawCell(int column, int row, QPainter* canvas, const QRect& rect);
    void keyDown(QKeyEvent* key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int visibleScrollingRows() const;  // rows below the heading that fit wholly
    int columnLeft(int column) const;
    int columnAt(int x) const;          // -1 past the last column
    int rowAt(int y) const;             // -1 past the last row
    int sizingColumnAt(QPoint at) const;  // the column whose right edge is under the mouse in the heading row
    void updateScrollBar();
    void showEditor(const QString& text);
    void hideEditor();
    void applyFits(bool rowsChanged);

    struct ColumnFit {
        int least = 0;
        QStringList texts;
        RowTexts rowTexts;  // none: the texts above stand for every row count
    };

    int fittedWidth(const ColumnFit& fit) const;

    std::vector<int> colWidths_;
    std::vector<ColumnFit> colFits_;
    int rowCount_ = 2;
    int rowHeight_ = 22;
    int col_ = 1;
    int row_ = 1;
    int sizingColumn_ = -1;
    QLineEdit* editor_ = nullptr;
};

// Sizes the hex view's columns from its font: the offset column for "Offset" and the widest offset its
// rows can show, the byte columns for every two-digit byte; none narrower than its laid-out width. The
// character columns keep their laid-out width: widened for the widest letters, the sixteen of them would
// push the last ones out of the view, and a wide letter overhanging its cell hides no digit.
void fitHexGridColumns(TRxDrawGrid& grid);

}  // namespace pakvue
