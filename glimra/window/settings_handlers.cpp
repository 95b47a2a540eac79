// Settings: the "Настройки" page's buttons and radio boxes.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::SaveSettingsClick(QObject*) {}

void TForm1::BrowseEditor1Click(QObject*) {}

void TForm1::BrowseEditor2Click(QObject*) {}

void TForm1::BrowseEditor3Click(QObject*) {}

void TForm1::DefaultEditor1Click(QObject*) {}

void TForm1::DefaultEditor2Click(QObject*) {}

void TForm1::DefaultEditor3Click(QObject*) {}

void TForm1::BrowseDefaultFontClick(QObject*) {}

}  // namespace glimra
