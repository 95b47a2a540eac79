/*
 * Builds one control of each kind on its parent at a fixed pixel place, either at a given size or
 * sized to its caption. Group, radio and check boxes are each given the shared classic style
 * themselves, because a style set on a parent does not reach its children. Buttons never become
 * auto-default. Picture boxes get the hand cursor and the given popup.
 */
#include "glimra/window/controls.h"

#include "glimra/window/classic_style.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace glimra::controls {

QLabel* label(QWidget* parent, const QString& caption, int x, int y) {
    auto* control = new QLabel(caption, parent);
    // Plain text, so a caption holding markup characters shows as typed instead of being taken as
    // rich text.
    control->setTextFormat(Qt::PlainText);
    control->move(x, y);
    // Sized from the caption at the font it has now; a later font change needs fitToCaption.
    control->adjustSize();
    return control;
}

void fitToCaption(QWidget* control) { control->adjustSize(); }

QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int width, int height) {
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(x, y, width, height);
    // The button does not become a dialog's default button just because it takes focus.
    control->setAutoDefault(false);
    return control;
}

QPushButton* boldButton(QWidget* parent, const QString& caption, int x, int y, int width, int height) {
    QPushButton* control = button(parent, caption, x, y, width, height);
    // The control's own font is copied and only made bold, so its family and size stay.
    QFont bold = control->font();
    bold.setBold(true);
    control->setFont(bold);
    return control;
}

QLineEdit* edit(QWidget* parent, int x, int y, int width, int height) {
    auto* control = new QLineEdit(parent);
    control->setGeometry(x, y, width, height);
    return control;
}

QGroupBox* group(QWidget* parent, const QString& caption, int x, int y, int width, int height) {
    auto* control = new QGroupBox(caption, parent);
    // The style is shared and not owned by the control; the application frees it.
    control->setStyle(classicStyle());
    control->setGeometry(x, y, width, height);
    return control;
}

QRadioButton* radio(QWidget* parent, const QString& caption, int x, int y, int width, int height) {
    auto* control = new QRadioButton(caption, parent);
    control->setStyle(classicStyle());
    control->setGeometry(x, y, width, height);
    return control;
}

QRadioButton* radio(QWidget* parent, const QString& caption, int x, int y) {
    auto* control = new QRadioButton(caption, parent);
    control->setStyle(classicStyle());
    control->move(x, y);
    // The size hint comes from the style's mark and spacing metrics, so the style must be set
    // before adjustSize.
    control->adjustSize();
    return control;
}

QCheckBox* check(QWidget* parent, const QString& caption, int x, int y) {
    auto* control = new QCheckBox(caption, parent);
    control->setStyle(classicStyle());
    control->move(x, y);
    control->adjustSize();
    return control;
}

platform::ui::PaintBox* pictureBox(QWidget* parent, int x, int y, int width, int height, QMenu* popup) {
    auto* box = new platform::ui::PaintBox(parent);
    box->setGeometry(x, y, width, height);
    box->setCursor(Qt::PointingHandCursor);
    box->setPopupMenu(popup);
    return box;
}

}  // namespace glimra::controls
