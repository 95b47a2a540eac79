// The painters' timers: an arming never restarts a running timer, so a burst of armings gives one
// paint and steady re-arming cannot starve the painter; the animation timer keeps ticking.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "platform/qt/interval_timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A painter as the window's are: it disables its own timer and sets the interval back first.
struct Painter {
    platform::ui::IntervalTimer timer{50ms, nullptr};
    int paints = 0;

    Painter() {
        timer.setOnTick([this] {
            timer.disable();
            timer.setInterval(50ms);
            ++paints;
        });
    }
};

}  // namespace

class PainterTimersTest : public QObject {
    Q_OBJECT

private slots:
    void severalArmingsWithinTheIntervalGiveOnePaint() {
        Painter painter;
        for (int arming = 0; arming < 5; ++arming) {
            painter.timer.enable();
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(painter.paints, 1, 2000);
        QTest::qWait(150);
        QCOMPARE(painter.paints, 1);
        QVERIFY(!painter.timer.enabled());

        painter.timer.enable();
        QTRY_COMPARE_WITH_TIMEOUT(painter.paints, 2, 2000);
    }

    void armingAnArmedPainterDoesNotPutItOff() {
        // Re-armed every 10 ms, a timer that restarted on each arming would never come due.
        Painter painter;
        QElapsedTimer burst;
        burst.start();
        while (burst.elapsed() < 400) {
            painter.timer.enable();
            QTest::qWait(10);
        }
        QVERIFY(painter.paints >= 1);
    }

    void anUnchangedIntervalKeepsTheSchedule() {
        Painter painter;
        painter.timer.enable();
        QElapsedTimer burst;
        burst.start();
        while (burst.elapsed() < 400 && painter.paints == 0) {
            painter.timer.setInterval(50ms);
            QTest::qWait(10);
        }
        QVERIFY(painter.paints >= 1);
    }

    void theWindowsAnimationTimerKeepsTicking() {
        glimra::TForm1* form = nullptr;
        glimra::CreateForm1(form, nullptr);
        std::unique_ptr<glimra::GlimraWindow> window(form->Window);
        QSignalSpy ticks(form->AnimationTimer, &platform::ui::IntervalTimer::ticked);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
        QVERIFY(form->AnimationTimer->enabled());
    }

private:
    test_support::TemporaryProgramFolder folder_;  // the settings and WINDIR of the test's own
};

QTEST_MAIN(PainterTimersTest)
#include "painter_timers_test.moc"
