// The painters on the real window draw onto boxes that were erased first: a page shown again or the
// window repainted leaves nothing of an earlier, larger picture; a narrow background is cut to the
// preview's 175 columns, whatever its width.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "platform/bitmap/bitmap.h"
#include "support/program_folder.h"
#include "support/waiting.h"
#include "glimra_window_fixture.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Rgb;
using platform::ui::PaintBox;

namespace {

constexpr Rgb kSmallPicture{30, 160, 90};

QColor shown(const PaintBox* box, int x, int y) { return QColor(box->surface().pixel(x, y)); }

QColor background(const PaintBox* box) { return box->palette().color(QPalette::Window); }

bool showsColour(const PaintBox* box, int x, int y, Rgb colour) {
    return shown(box, x, y) == QColor(colour.red, colour.green, colour.blue);
}

// A point of the box outside its top-left `keep` that its painter coloured.
std::optional<QPoint> paintedPointBeyond(const PaintBox* box, QSize keep) {
    for (int y = 0; y < box->height(); ++y) {
        for (int x = 0; x < box->width(); ++x) {
            if ((x >= keep.width() || y >= keep.height()) && shown(box, x, y) != background(box)) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

struct PainterRow {
    const char* name;
    // The box and the file its picture comes from, on the page that shows it.
    std::function<PaintBox*(glimra::TForm1&)> box;
    std::function<QWidget*(glimra::TForm1&)> page;
    const char* picture;
    // What makes the painters run again once the picture is smaller.
    std::function<void(glimra::TForm1&, glimra::GlimraWindow&)> repaint;
};

const PainterRow kErasedRows[] = {
    {"an icon made smaller shows alone when its page is shown again",
     [](glimra::TForm1& form) { return form.StdIcon138Box; }, [](glimra::TForm1& form) { return form.IconsPage; },
     "Avkon\\138.bmp",
     [](glimra::TForm1& form, glimra::GlimraWindow&) {
         form.MainTabControl->setCurrentWidget(form.PicturesPage);
         form.MainTabControl->setCurrentWidget(form.IconsPage);
     }},
    {"a battery made smaller shows alone when the window repaints",
     [](glimra::TForm1& form) { return form.BatteryBox; }, [](glimra::TForm1& form) { return form.PicturesPage; },
     "Avkon\\445.bmp", [](glimra::TForm1&, glimra::GlimraWindow& window) { window.update(); }},
};

}  // namespace

class PaintedBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        session_.emplace();
        form_ = session_->form;
    }

    void cleanup() { session_.reset(); }

    void aBoxIsErasedBeforeItsPainterDraws_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kErasedRows)); ++row) QTest::newRow(kErasedRows[row].name) << row;
    }

    void aBoxIsErasedBeforeItsPainterDraws() {
        QFETCH(int, row);
        const PainterRow& painter = kErasedRows[row];
        PaintBox* box = painter.box(*form_);
        form_->MainTabControl->setCurrentWidget(painter.page(*form_));
        const QSize small(box->width() / 3, box->height() / 3);
        std::optional<QPoint> beyond;
        QVERIFY(test_support::waitUntil([&] { return (beyond = paintedPointBeyond(box, small)).has_value(); }));

        // Its corner pixel is the colour left out, so the small picture is of one colour but there.
        Bitmap smaller(small.width(), small.height(), kSmallPicture);
        smaller.setPixel(0, 0, platform::kWhite);
        QVERIFY(smaller.save(form_->Work.file(painter.picture)));
        painter.repaint(*form_, *session_->window);

        QVERIFY(test_support::waitUntil([&] { return showsColour(box, 2, 2, kSmallPicture); }));
        QCOMPARE(shown(box, beyond->x(), beyond->y()), background(box));
    }

    void aNarrowBackgroundIsCutTo175ColumnsWithBlackBeyondItsEdge() {
        form_->BottomStripsCheck->setChecked(false);
        QVERIFY(Bitmap(170, 132, kSmallPicture).save(form_->Work.file("Back.bmp")));
        form_->PreviewTimer->enable();
        const PaintBox* preview = form_->PreviewBox;
        QVERIFY(test_support::waitUntil([&] { return showsColour(preview, 88, 150, kSmallPicture); }));
        // Column 169 keeps the picture's last column; the cut's new columns 170 to 173 are black.
        QVERIFY(showsColour(preview, 169, 150, kSmallPicture));
        for (int x = 170; x <= 173; ++x) QVERIFY2(showsColour(preview, x, 150, platform::kBlack), qPrintable(shown(preview, x, 150).name()));
        QVERIFY(showsColour(preview, 174, 150, platform::kWhite));
    }

private:
    std::optional<glimra_window_fixture::WindowSession> session_;
    glimra::TForm1* form_ = nullptr;
};

QTEST_MAIN(PaintedBoxesTest)
#include "painted_boxes_test.moc"
