#pragma once
// Fonts and colours of the window as the class library gives them: a font is a face and a cell height
// in pixels (0: the face's default height).

#include "platform/qt/ui_font.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace glimra::look {

inline const QString kSansSerif = platform::ui::kMsSansSerif;
inline const QString kVerdana = QStringLiteral("Verdana");
inline const QString kLucidaConsole = QStringLiteral("Lucida Console");
inline const QString kComicSans = QStringLiteral("Comic Sans MS");

inline const QColor kNavy{0, 0, 128};
inline const QColor kPurple{128, 0, 128};
inline const QColor kSkyBlue{166, 202, 240};

QFont font(const QString& face, int height);
// Only the height differs from what the control takes from its parent.
void setFontHeight(QWidget* control, const QString& parentFace, int height);
void setFontColour(QWidget* control, const QColor& colour);
void setBackground(QWidget* control, const QColor& colour);
QColor buttonFace();

}  // namespace glimra::look
