// Theme package build: the "Build" button, the file name filter and the three loaders of the "SIS" page.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::BuildClick(QObject*) {}

void TForm1::FileNameKeyPress(QObject*, QChar&, Qt::KeyboardModifiers) {}

void TForm1::LoadFontClick(QObject*) {}

void TForm1::LoadMenuAifClick(QObject*) {}

void TForm1::LoadAppCtrlAifClick(QObject*) {}

}  // namespace glimra
