#include "stop_signals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::ui {
namespace {

constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP};

// How soon a stop looks again while a box is still closing or no window shows yet.
constexpr std::chrono::milliseconds kStopRetry{20};

int signalPipe[2] = {-1, -1};
int stopSignal = 0;  // the first stop signal read, on the GUI thread

void onStopSignal(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

void endAsSignalled() {
    if (stopSignal == 0) return;
    ::signal(stopSignal, SIG_DFL);
    ::raise(stopSignal);
}

// Closes the open menu and the topmost box or dialog; true when there was one.
bool cancelOpenBox() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
    return true;
}

bool aWindowShows() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() != Qt::Popup) return true;
    }
    return false;
}

void carryOutStop() {
    if (cancelOpenBox() || !aWindowShows()) {
        QTimer::singleShot(kStopRetry, qApp, carryOutStop);
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void readStopSignals() {
    const bool firstStop = stopSignal == 0;
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) == 1) {
        if (stopSignal == 0) stopSignal = number;
    }
    // One stop carries itself through; a signal after it finds it under way and only cancels a box that
    // the close itself may have opened.
    if (firstStop && stopSignal != 0) carryOutStop();
    else if (stopSignal != 0) cancelOpenBox();
}

}  // namespace

void closeWindowsOnStopSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, readStopSignals);
    std::atexit(endAsSignalled);

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kStopSignals) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace platform::ui
