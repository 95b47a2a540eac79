// Every caption and fixed text of the main window and the name dialog fits the box it is drawn in, in
// the face the system gives for the windows' face, as built and with a real package shown; and the hex
// view's columns hold their widest texts in whatever font the grid draws with.

#include "main_window_fixture.h"
#include "pakvue/core/hex_grid_model.h"
#include "pakvue/window/fadd.h"
#include "platform/qt/ui_font.h"
#include "support/text_fit.h"

#include <QTest>

#include <algorithm>
#include <string>

using pakvue::TFormMain;
using pakvue::TFormAdd;
using pakvue::TRxDrawGrid;

using namespace main_window_fixture;

namespace {

void verifyTextsFit(const QWidget* window) {
    const QString missing = test_support::missingFaceReport();
    if (!missing.isEmpty()) QFAIL(qPrintable(QStringLiteral("not measured: ") + missing));
    const QStringList rows = test_support::textsThatDoNotFit(window);
    QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("\n") + rows.join(QLatin1Char('\n'))));
}

constexpr int kCellTextMargin = 2;  // the cell-text routine keeps this blank on each side

// Every offset and byte text the grid shows for the shown file, measured in the grid's font, against its
// column: right-aligned inside the margin, a text wider than the column less the margin loses its left.
QStringList cellsThatDoNotFit(const TFormMain& form) {
    const TRxDrawGrid& grid = *form.RxDrawGrid1;
    const QFontMetrics metrics(grid.font());
    pakvue::HexGridModel model;
    model.setBytes(form.ViewBytes.bytes());
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < pakvue::hex_grid::kFirstCharacterColumn; ++column) {
            // Past the first rows, which hold every byte value, only the offsets change.
            if (row > 17 && column > 0) break;
            const QString text = QString::fromStdString(model.cell(column, row, {}, true).text);
            const int needed = metrics.horizontalAdvance(text) + kCellTextMargin;
            if (needed > grid.colWidth(column))
                rows << QStringLiteral("column %1 row %2 “%3”: needs %4, has %5")
                            .arg(column).arg(row).arg(text).arg(needed).arg(grid.colWidth(column));
        }
    return rows;
}

// A file of every byte value, then enough more to reach offset 000FFFF0.
sis_fixture::Package megabytePackage() {
    std::string content(1 << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 256);
    sis_fixture::Package package;
    package.records = {sis_fixture::file(u"!:\\data\\every byte.bin", content)};
    return package;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowsTextsFitAsBuilt() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        verifyTextsFit(window.form.get());
    }

    void theMainWindowsTextsFitWithARealPackage() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, REAL_FIXTURES_DIR "/sis/FExplorer_1.17.sis");
        QVERIFY(window.form->ListBox1->count() > 0);
        verifyTextsFit(window.form.get());
    }

    void theHexGridHoldsItsWidestTexts_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::newRow("the grid's own font") << QString() << 0;
        QTest::newRow("a wide face, large") << QStringLiteral("DejaVu Sans") << 17;
        QTest::newRow("a fixed-pitch face") << QStringLiteral("DejaVu Sans Mono") << 13;
    }
    void theHexGridHoldsItsWidestTexts() {
        QFETCH(QString, face);
        QFETCH(int, pixels);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        if (!face.isEmpty()) window.form->RxDrawGrid1->setFont(platform::ui::uiFont(face, pixels));
        openFromTheButton(window, window.writePackage("megabyte.sis", megabytePackage()));
        QCOMPARE(window.form->RxDrawGrid1->rowCount(), (1 << 16) + 1);
        const QStringList rows = cellsThatDoNotFit(*window.form);
        QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("\n") + rows.mid(0, 20).join(QLatin1Char('\n'))));
    }

    void aDraggedOffsetWidthStaysWhileItHoldsTheOffsets() {
        MainWindow window;
        TRxDrawGrid* grid = window.form->RxDrawGrid1;
        grid->setColWidth(0, 90);
        grid->setRowCount(1000);
        QCOMPARE(grid->colWidth(0), 90);
        grid->setColWidth(0, 20);
        grid->setRowCount(2000);
        QVERIFY(grid->colWidth(0) >= 55);
    }

    void theNameDialogsTextsFit() {
        TFormAdd dialog;
        verifyTextsFit(&dialog);
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
