/*
 * Wraps QListWidget so that events are raised in a fixed order: keyDown is emitted before the list
 * handles a key, and click is emitted only when that key changed the selected row. A press is
 * passed to the list only for the left button; other buttons just take focus. mouseDown is emitted
 * after the press with the position in the viewport.
 */
#include "pakvue/window/list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pakvue {

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int TListBox::itemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection leaves at most one selected index.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        // Clears the current row too, not only the selection.
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int before = itemIndex();
    emit keyDown(event);
    QListWidget::keyPressEvent(event);
    // The index is compared before and after the list's own handling, so keys that leave the
    // selection unchanged raise no click.
    if (itemIndex() != before) emit click();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(event);
    else
        setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClick();
}

}  // namespace pakvue
