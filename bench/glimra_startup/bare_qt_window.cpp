// The reference for a program's start: a Qt Widgets program that shows one window of Glimra's size and
// ends as soon as its message loop runs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(529, 271);
    window.show();
    QTimer::singleShot(0, &application, &QApplication::quit);
    return QApplication::exec();
}
