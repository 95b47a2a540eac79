// Pakvue's start: the main window, then the name dialog hidden; the window shows normally whatever show
// request came with the start (Qt carries none), and its first activation opens the package named on
// the command line before the event loop runs.

#include "pakvue/window/fadd.h"
#include "pakvue/window/fmain.h"
#include "pakvue/window/fmain_texts.h"

#include <QApplication>

int PakvueMain(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(fmain_texts::kApplicationName);

    TFormMain mainWindow;
    FormMain = &mainWindow;
    TFormAdd nameDialog;
    FormAdd = &nameDialog;

    mainWindow.show();
    mainWindow.activateWindow();
    // Showing activates the window at once on Windows; Qt reports it later, so the first activation is
    // run here, before the loop.
    mainWindow.FormActivate(&mainWindow);

    const int exitCode = QApplication::exec();
    FormAdd = nullptr;
    FormMain = nullptr;
    return exitCode;
}

int main(int argc, char** argv) { return PakvueMain(argc, argv); }
