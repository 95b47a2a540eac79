// The face the windows draw a named face with: the face itself when installed, else its first installed
// substitute, else the system's face. Runs where scripts/setup has installed DejaVu and Liberation.

#include "platform/qt/ui_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class UiFontTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a requested face with the family expected back. The name is matched without
    // regard to letter case. The last row's family is read from the running system at run time, so
    // it holds on any desktop.
    void aFaceIsDrawnWithTheFirstInstalledOfItselfAndItsSubstitutes_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        const QString systemSans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        QTest::newRow("an installed face is kept") << "DejaVu Sans" << "DejaVu Sans";
        QTest::newRow("the old sans-serif face takes Liberation Sans") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("its name in other letter case as well") << "ms sans serif" << "Liberation Sans";
        QTest::newRow("Arial takes Liberation Sans") << "Arial" << "Liberation Sans";
        QTest::newRow("the console face takes Liberation Mono") << "Lucida Console" << "Liberation Mono";
        QTest::newRow("a face without substitutes takes the system's") << "No Such Face" << systemSans;
    }
    // Two checks are made. The first compares the chosen family name as text. The second compares
    // the family Qt actually resolves for the font uiFont builds with the family it resolves for a
    // plain QFont of the expected name.
    void aFaceIsDrawnWithTheFirstInstalledOfItselfAndItsSubstitutes() {
        QFETCH(QString, face);
        QFETCH(QString, family);
        QCOMPARE(platform::ui::chosenFamily(face), family);
        QCOMPARE(QFontInfo(platform::ui::uiFont(face, 11)).family(), QFontInfo(QFont(family)).family());
    }

    // The old sans-serif face is sized in pixels, so 11 gives pixelSize 11, and it has NoAntialias
    // set. Verdana at 10 has that bit clear, which shows the unsmoothed drawing belongs to that
    // face alone.
    void theOldSansSerifFaceIsDrawnUnsmoothedAtItsPixelSize() {
        const QFont font = platform::ui::uiFont(platform::ui::kMsSansSerif, 11);
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
        QCOMPARE(platform::ui::uiFont(QStringLiteral("Verdana"), 10).styleStrategy() & QFont::NoAntialias, 0);
    }
};

QTEST_MAIN(UiFontTest)
#include "ui_font_test.moc"
