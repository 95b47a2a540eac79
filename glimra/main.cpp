#include "glimra/core/default_unpack.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"

#include <QApplication>

#include <memory>

namespace {

// The program block: build the window (its create handler readies the work folder, the settings and the
// unpacked default theme), show it, run the message loop until it is closed, free it with everything on it.
int GlimraMain(int argc, char** argv) {
    QApplication application(argc, argv);
    // The default theme's converter runs go on while the controls are built; the create handler waits.
    glimra::beginDefaultUnpack();
    glimra::TForm1* Form1 = nullptr;
    glimra::CreateForm1(Form1, nullptr);
    std::unique_ptr<glimra::GlimraWindow> window(Form1->Window);
    window->show();
    QApplication::exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return GlimraMain(argc, argv); }
