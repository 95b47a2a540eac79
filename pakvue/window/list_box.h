#pragma once
// The plain list box of the class library on a QListWidget: single selection, unsorted. Its events come
// as the class library raises them: key down before the list's own handling, click when the user's key
// changed the selection, mouse down after the press has selected the item under the mouse (only the left
// button selects), double click. Setting the selection from code raises nothing.

#include <QListWidget>

namespace pakvue {

class TListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected item's index, -1 when none is selected.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void keyDown(QKeyEvent* key);
    void click();
    void doubleClick();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace pakvue
