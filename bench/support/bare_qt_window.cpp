// The reference for a program's start: a Qt Widgets program that shows one window of Glimra's size and
// ends as soon as its message loop runs. Given a file name, it first copies its own memory status there
// (for a benchmark's peak-memory reference).

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(529, 271);
    window.show();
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
