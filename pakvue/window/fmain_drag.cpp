#include "pakvue/window/fmain.h"

void TFormMain::ListBox1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    ListBox1Click(ListBox1);
}
