#pragma once
// Small builders for the window's controls: each creates one control of a kind on its parent at the
// given place (pixels of the parent's client area) with the class library's defaults for that kind.

#include "platform/qt/paint_box.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace glimra::controls {

inline constexpr int kButtonWidth = 64;
inline constexpr int kButtonHeight = 22;
inline constexpr int kEditHeight = 22;
inline constexpr int kPaintBoxSide = 40;

// A label sizes itself to its caption; call fitToCaption again after changing its font.
QLabel* label(QWidget* parent, const QString& caption, int x, int y);
void fitToCaption(QWidget* control);

QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int width = kButtonWidth,
                    int height = kButtonHeight);
QPushButton* boldButton(QWidget* parent, const QString& caption, int x, int y, int width, int height);
QLineEdit* edit(QWidget* parent, int x, int y, int width, int height = kEditHeight);
QGroupBox* group(QWidget* parent, const QString& caption, int x, int y, int width, int height);
QRadioButton* radio(QWidget* parent, const QString& caption, int x, int y, int width, int height);
QRadioButton* radio(QWidget* parent, const QString& caption, int x, int y);  // sized to its caption
QCheckBox* check(QWidget* parent, const QString& caption, int x, int y);     // sized to its caption
// A picture box with the hand cursor and the editor popup.
platform::ui::PaintBox* pictureBox(QWidget* parent, int x, int y, int width, int height, QMenu* popup);

}  // namespace glimra::controls
