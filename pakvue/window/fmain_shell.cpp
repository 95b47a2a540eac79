#include "pakvue/window/fmain.h"

void TFormMain::ToolButton2Click(QObject*) {}

void TFormMain::ListBox1DblClick(QObject*) {}

void TFormMain::ToolButton3Click(QObject*) {}

void TFormMain::ToolButton4Click(QObject*) {}

QString BrowseForFolder(const QString&, QWidget*) { return {}; }
