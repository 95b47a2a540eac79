#pragma once
// Open-dialog filters that more than one handler sets, in the Windows form "Name|pattern".

#include <QString>

namespace glimra {

inline const QString kFontFilter = QStringLiteral("GDR Font (*.gdr)|*.gdr");
inline const QString kAifFilter = QStringLiteral("Aif File (*.aif)|*.aif");

}  // namespace glimra
