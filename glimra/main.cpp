#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"

#include <QApplication>

#include <memory>

namespace {

// The program block: build the window (its create handler readies the work folder and the settings),
// show it, run the message loop until it is closed, free it with everything on it.
int GlimraMain(int argc, char** argv) {
    QApplication application(argc, argv);
    glimra::TForm1* Form1 = nullptr;
    glimra::CreateForm1(Form1, nullptr);
    std::unique_ptr<glimra::GlimraWindow> window(Form1->Window);
    window->show();
    QApplication::exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return GlimraMain(argc, argv); }
