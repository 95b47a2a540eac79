// Theme parts: the load and save buttons of the single multi-bitmap files.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::LoadEidPicClick(QObject*) {}

void TForm1::LoadAvkonClick(QObject*) {}

void TForm1::LoadAvkonExClick(QObject*) {}

void TForm1::LoadBackgroundClick(QObject*) {}

void TForm1::SaveEidPicClick(QObject*) {}

void TForm1::SaveAvkonClick(QObject*) {}

void TForm1::SaveAvkonExClick(QObject*) {}

void TForm1::SaveBackgroundClick(QObject*) {}

void TForm1::LoadMenuFoldersClick(QObject*) {}

void TForm1::SaveMenuFoldersClick(QObject*) {}

}  // namespace glimra
