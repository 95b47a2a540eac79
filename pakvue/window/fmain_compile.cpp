#include "pakvue/window/fmain.h"

void TFormMain::ToolButton5Click(QObject*) {}
