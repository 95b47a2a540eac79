// The picture boxes: a press is reported with its button and place; the right button's release then
// opens the editor popup, with the captions from the settings, at the mouse; left and middle open
// nothing, nor do the image shows and buttons. A box repaints from its own surface without repainting the window beneath.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "glimra/window/image_show.h"
#include "glimra/window/tab_page.h"
#include "platform/qt/paint_box.h"
#include "glimra_window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using glimra::TForm1;
using platform::ui::PaintBox;

// The functions take the form, so the table can be written before any form exists.
struct BoxRow {
    const char* name;
    std::function<PaintBox*(const TForm1&)> box;
    std::function<QWidget*(const TForm1&)> page;  // the page to make current first
};

// #member gives the row its name. pageMember is an expression in f, such as f.PicturesPage.
#define BOX(member, pageMember) \
    {#member, [](const TForm1& f) { return f.member; }, [](const TForm1& f) -> QWidget* { return pageMember; }}

// Eleven boxes: six on the pictures page and five on the icons page.
const BoxRow kBoxes[] = {
    BOX(PreviewBox, f.PicturesPage),
    BOX(StatusStripBox, f.PicturesPage),
    BOX(SplashTopBox, f.PicturesPage),
    BOX(SignalStripBox, f.PicturesPage),
    BOX(BatteryBox, f.PicturesPage),
    BOX(NoSignalMaskBox, f.PicturesPage),
    BOX(SmallFoldersBox, f.IconsPage),
    BOX(LargeFoldersBox, f.IconsPage),
    BOX(StdIcon138Box, f.IconsPage),
    BOX(StdIcon136Box, f.IconsPage),
    BOX(StdIcon202Box, f.IconsPage),
};

// Counts paint events reaching the watched object. It returns false, so each event is still
// delivered.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class EditorPopupTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a freshly opened window.
    void init() {
        form_ = glimra_window_fixture::openWindow(window_);
        form_->CurrentEditor.clear();  // the clicks here start no outside program
    }

    void cleanup() {
        window_.reset();
        form_ = nullptr;
    }

    void rightClickOnEveryPictureBoxOpensThePopup_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kBoxes)); ++row) {
            QTest::newRow(kBoxes[row].name) << row;
        }
    }

    void rightClickOnEveryPictureBoxOpensThePopup() {
        QFETCH(int, row);
        PaintBox* box = kBoxes[row].box(*form_);
        // The box's page is made current first, so the box is visible when clicked.
        form_->MainTabControl->setCurrentWidget(kBoxes[row].page(*form_));
        QCOMPARE(box->popupMenu(), form_->EditorPopup);
        QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);

        for (const Qt::MouseButton other : {Qt::LeftButton, Qt::MiddleButton}) {
            QTest::mouseClick(box, other, {}, QPoint(3, 3));
            QVERIFY(!form_->EditorPopup->isVisible());
        }
        // Press and release are sent apart to show the popup waits for the release.
        QTest::mousePress(box, Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(!form_->EditorPopup->isVisible());  // not before the release
        QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(3, 3));
        QTRY_VERIFY(form_->EditorPopup->isVisible());
        // The popup's top-left must lie within 2 pixels, by Manhattan distance, of the click point
        // in screen coordinates.
        QVERIFY((form_->EditorPopup->pos() - box->mapToGlobal(QPoint(3, 3))).manhattanLength() <= 2);
        const QList<QAction*> items = form_->EditorPopup->actions();
        // The captions a freshly made program folder gives.
        const QStringList firstRunCaptions{"Paint", "Редактор №2", "Редактор №3"};
        QCOMPARE(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items[i]->text(), firstRunCaptions[i]);
        }
        form_->EditorPopup->hide();
    }

    void rightClickOnImageShowsAndButtonsOpensNothing() {
        for (QWidget* control : std::vector<QWidget*>{form_->ApplyStripButton, form_->MakeMaskButton,
                                                      form_->LoadPictureButton, form_->LoadEidPicButton}) {
            QTest::mouseClick(control, Qt::RightButton, {}, QPoint(2, 2));
            // Gives a popup time to appear, so its absence is not just a matter of timing.
            QTest::qWait(10);
            QVERIFY(!form_->EditorPopup->isVisible());
        }
    }

    void pressIsReportedBeforeTheMenuOpens() {
        // A standalone box with its own menu, so press reporting is tested apart from the window.
        PaintBox box(nullptr);
        box.resize(40, 40);
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        box.setPopupMenu(&menu);
        std::vector<platform::ui::MouseDown> presses;
        std::vector<bool> menuOpenAtPress;
        // Records each press and whether the menu was already visible at that moment.
        box.setOnMouseDown([&](const platform::ui::MouseDown& mouse) {
            presses.push_back(mouse);
            menuOpenAtPress.push_back(menu.isVisible());
        });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(&box, Qt::MiddleButton, Qt::ShiftModifier, QPoint(5, 6));
        QTest::mouseClick(&box, Qt::RightButton, Qt::AltModifier, QPoint(7, 8));
        QTRY_VERIFY(menu.isVisible());
        menu.hide();
        QCOMPARE(presses.size(), std::size_t{2});
        QCOMPARE(presses[0].button, Qt::MiddleButton);
        QVERIFY(presses[0].modifiers.testFlag(Qt::ShiftModifier));
        QCOMPARE(QPoint(presses[0].x, presses[0].y), QPoint(5, 6));
        QCOMPARE(presses[1].button, Qt::RightButton);
        QVERIFY(presses[1].modifiers.testFlag(Qt::AltModifier));
        QCOMPARE(QPoint(presses[1].x, presses[1].y), QPoint(7, 8));
        // The right press was reported while the menu was still closed.
        QVERIFY(!menuOpenAtPress[1]);
    }

    void aBoxRepaintsWithoutRepaintingTheWindow() {
        // Lets the window finish its pending paints before counting begins.
        QTest::qWait(50);
        PaintCounter counter;
        // Watches the window itself; the boxes' own paint events do not pass through this filter.
        window_->installEventFilter(&counter);
        for (PaintBox* box : {form_->PreviewBox, form_->StatusStripBox}) {
            box->surface().fill(Qt::red);
            box->surfaceChanged();
        }
        // Both boxes must show the red surface. The wait after it must bring no paint event to the
        // window.
        QTRY_COMPARE(form_->PreviewBox->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(form_->StatusStripBox->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        window_->removeEventFilter(&counter);
    }

private:
    // Constructed with the test object, before the first window opens, and kept for every test.
    test_support::TemporaryProgramFolder folder_;  // the settings and WINDIR of the test's own
    TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(EditorPopupTest)
#include "editor_popup_test.moc"
