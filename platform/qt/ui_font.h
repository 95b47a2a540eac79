#pragma once
// The faces the windows are laid out for are Windows faces that a Linux system rarely has. Left to
// itself fontconfig gives a wider face and captions no longer fit the fixed boxes, so every named face
// goes through here: the face itself when the system has it, else the first metric-compatible
// substitute installed (Liberation first), and only then the system's face of the same kind.

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform::ui {

inline const QString kMsSansSerif = QStringLiteral("MS Sans Serif");
inline const QString kSubstituteFace = QStringLiteral("Liberation Sans");  // Debian's fonts-liberation
inline const QString kSubstitutePackage = QStringLiteral("fonts-liberation");

// The substitutes tried for a face, in order; empty for a face we know none for.
QStringList substitutesFor(const QString& face);
// The family the system draws `face` with under the rule above.
QString chosenFamily(const QString& face);
// `face` (resolved as above) at an em of `pixelSize` pixels.
QFont uiFont(const QString& face, int pixelSize);

}  // namespace platform::ui
