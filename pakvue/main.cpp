// Pakvue's start: the main window, then the name dialog hidden; the window shows normally whatever show
// request came with the start (Qt carries none), and its first activation opens the package named on
// the command line before the event loop runs. That open begins before the window is built, so the
// copies are written meanwhile; the activation shows its outcome.

#include "pakvue/window/fadd.h"
#include "pakvue/window/fmain.h"
#include "pakvue/window/fmain_texts.h"

#include "pakvue/core/open_package.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/qt/display_depth.h"
#include "platform/qt/program_arguments.h"
#include "platform/qt/stop_signals.h"

#include <QApplication>

#include <future>
#include <string>

int PakvueMain(int argc, char** argv) {
    using namespace pakvue;
    platform::ui::ProgramArguments arguments(argc, argv);
    std::future<pakvue::OpenedPackage> earlyOpen;
    const std::string package = arguments.all().size() >= 2 ? arguments.all()[1] : "";
    if (!package.empty() && platform::fileExists(package))
        earlyOpen = std::async(std::launch::async, [folder = platform::programFolder(), package] {
            return pakvue::openPackage(folder, package);
        });

    QApplication application(arguments.applicationArgc(), arguments.applicationArgv());
    QApplication::setApplicationName(fmain_texts::kApplicationName);
    if (platform::ui::refusedUnpaintableDisplay()) return 1;
    platform::ui::closeWindowsOnStopSignals();

    TFormMain mainWindow;
    FormMain = &mainWindow;
    mainWindow.setCommandLine(arguments.all());
    if (earlyOpen.valid()) mainWindow.setEarlyOpen(package, std::move(earlyOpen));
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
