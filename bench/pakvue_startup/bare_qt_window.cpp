// The reference for Pakvue's start: a bare Qt window, started, shown and activated, then ended.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(830, 485);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &application, &QApplication::quit);
    return QApplication::exec();
}
