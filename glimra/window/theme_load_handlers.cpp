// Loading a theme package through the package inspector: "Загр. тему" and the "SIS" page's background erase.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::LoadThemeClick(QObject*) {}

void TForm1::SisPageEraseBackground(QObject*, QPainter&) {}

}  // namespace glimra
