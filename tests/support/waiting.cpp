/*
 * Polls every 10 ms from a timer owned by the application, so the check keeps running inside a
 * modal dialog's own event loop; waitUntil simply processes events until its condition holds or
 * time runs out.
 */
#include "waiting.h"

#include "test_failure.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace test_support {

void whenModalShows(std::function<void(QWidget*)> act, int timeoutMs) {
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(timeoutMs);
    // The modal already open, if any, is remembered so that only a newly shown one triggers act.
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, modalBefore, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != modalBefore && modal->isVisible()) {
            poll->deleteLater();
            poll->stop();
            act(modal);
        } else if (deadline.hasExpired()) {
            poll->deleteLater();
            poll->stop();
            failCurrentTest(QStringLiteral("no modal window appeared"));
        }
    });
    poll->start(10);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

}  // namespace test_support
