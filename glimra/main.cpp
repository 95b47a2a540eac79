#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"

#include "platform/qt/display_depth.h"
#include "platform/qt/program_arguments.h"
#include "platform/qt/stop_signals.h"

#include <QApplication>

#include <memory>

namespace {

// The program block: start (the work folder claimed, the window built, its create handler readying the
// work folder, the settings and the unpacked default theme), show the window, run the message loop until
// it is closed, free it with everything on it. A start refused, another Glimra holding the work folder,
// ends here.
int GlimraMain(int argc, char** argv) {
    platform::ui::ProgramArguments arguments(argc, argv);
    QApplication application(arguments.applicationArgc(), arguments.applicationArgv());
    if (platform::ui::refusedUnpaintableDisplay()) return 1;
    platform::ui::closeWindowsOnStopSignals();
    std::unique_ptr<glimra::GlimraWindow> window = glimra::StartGlimra();
    if (!window) return 1;
    window->show();
    QApplication::exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return GlimraMain(argc, argv); }
