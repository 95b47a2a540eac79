#include "pakvue/window/fmain.h"

void TFormMain::ToolButton7Click(QObject*) {}

void TFormMain::ToolButton8Click(QObject*) {}

void TFormMain::ToolButton9Click(QObject*) {}

void TFormMain::ToolButton10Click(QObject*) {}

void TFormMain::ToolButton11Click(QObject*) {}
