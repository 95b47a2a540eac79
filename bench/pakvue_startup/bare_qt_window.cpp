// The reference for Pakvue's start: a bare Qt window, started, shown and activated, then ended. Before
// it ends it copies its own memory status to the file named by its one argument.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(830, 485);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &application, [argc, argv] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (argc > 1 && status.open(QIODevice::ReadOnly)) {
            QFile copy(QFile::decodeName(argv[1]));
            if (copy.open(QIODevice::WriteOnly)) copy.write(status.readAll());
        }
        QApplication::quit();
    });
    return QApplication::exec();
}
