// Where a stored placement puts a window: as stored while it stays on a screen; cut to the screen it
// lands on when larger; moved onto the nearest screen when it lies off every screen; its frame kept on
// the screen with it.

#include "platform/qt/window_placement.h"

#include <QTest>

#include <climits>

namespace {

// The right screen starts where the left one ends, at x 1280, and is taller (1080 against 1024). A
// point below the left screen's bottom can therefore still lie on the right screen.
const QRect kLeftScreen(0, 0, 1280, 1024);
const QRect kRightScreen(1280, 0, 1920, 1080);
const QList<QRect> kTwoScreens{kLeftScreen, kRightScreen};

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void aStoredPlacementIsKeptOnlyAsFarAsItStaysOnAScreen_data() {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        const QList<QRect> one{kLeftScreen};
        QTest::newRow("a window that fits stays as stored")
            << QPoint(40, 50) << QSize(700, 400) << QMargins() << one << QRect(40, 50, 700, 400);
        // It reaches x 1600 and y 1200, past the screen's 1280 by 1024. It still overlaps the
        // screen, so nothing moves.
        QTest::newRow("one partly off the screen's edge stays as stored")
            << QPoint(900, 800) << QSize(700, 400) << QMargins() << one << QRect(900, 800, 700, 400);
        QTest::newRow("a size from a larger screen is cut to the screen")
            << QPoint(0, 0) << QSize(100000, 100000) << QMargins() << one << QRect(0, 0, 1280, 1024);
        // The width of 5000 becomes 1280, and x goes from 300 to 0 so the cut window starts at the
        // screen's left edge. The y of 200 and height of 400 already fit and stay as they are.
        QTest::newRow("a cut width leaves the fitting height where it was")
            << QPoint(300, 200) << QSize(5000, 400) << QMargins() << one << QRect(0, 200, 1280, 400);
        QTest::newRow("a window of a screen that is gone is moved onto the nearest")
            << QPoint(-5000, -5000) << QSize(700, 400) << QMargins() << one << QRect(0, 0, 700, 400);
        // The window lies past the right edge, so x becomes 1280 - 700 = 580. Its y of 100 already
        // lies within the screen's height and is kept.
        QTest::newRow("off to the right, it comes back to the right edge")
            << QPoint(9000, 100) << QSize(700, 400) << QMargins() << one << QRect(580, 100, 700, 400);
        QTest::newRow("the largest position and size neither overflow nor stay off")
            << QPoint(INT_MAX - 1, INT_MAX - 1) << QSize(INT_MAX, INT_MAX) << QMargins() << one << kLeftScreen;
        // The window spans x 1200 to 1900. That is 80 pixels on the left screen and 620 on the
        // right, and the stored rectangle is kept unchanged.
        QTest::newRow("on two screens, the one it lies mostly on is kept")
            << QPoint(1200, 100) << QSize(700, 400) << QMargins() << kTwoScreens << QRect(1200, 100, 700, 400);
        QTest::newRow("on two screens, a size too large for both is cut to the one it lands on")
            << QPoint(1500, 0) << QSize(100000, 100000) << QMargins() << kTwoScreens << kRightScreen;
        QTest::newRow("a frame that fits stays around the stored window")
            << QPoint(4, 24) << QSize(700, 400) << QMargins(4, 24, 4, 4) << one << QRect(4, 24, 700, 400);
        // With margins of 4, 24, 4 and 4, the window starts at (4, 24). Its size becomes 1280 - 8
        // = 1272 by 1024 - 28 = 996, so the frame's outer edges meet the screen's.
        QTest::newRow("a frame is kept on the screen with the window")
            << QPoint(0, 0) << QSize(100000, 100000) << QMargins(4, 24, 4, 4) << one << QRect(4, 24, 1272, 996);
        QTest::newRow("the largest size with a frame does not overflow")
            << QPoint(INT_MIN, INT_MIN) << QSize(INT_MAX, INT_MAX) << QMargins(4, 24, 4, 4) << one
            << QRect(4, 24, 1272, 996);
        // The right screen is nearer, so the window goes against its bottom-right corner. That
        // gives x = 1280 + 1920 - 700 = 2500 and y = 1080 - 400 = 680.
        QTest::newRow("off both screens, it goes onto the nearer one")
            << QPoint(4000, 2000) << QSize(700, 400) << QMargins() << kTwoScreens << QRect(2500, 680, 700, 400);
    }
    // The whole placed rectangle is compared, position and size together, against what
    // reachableGeometry gives for the row's position, size, frame and screens.
    void aStoredPlacementIsKeptOnlyAsFarAsItStaysOnAScreen() {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(QMargins, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        QCOMPARE(platform::ui::reachableGeometry(topLeft, size, frame, screens), placed);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
