// Every caption and fixed text of the window, on every page and in both settings views, fits the box it
// is drawn in, in the face the system gives for the window's face; and the group boxes draw their
// caption on the frame line, so what the layout places inside a group stands inside its frame.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "support/text_fit.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

namespace {

QRect frameOf(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        glimra::TForm1* form = nullptr;
        glimra::CreateForm1(form, nullptr);
        form_ = form;
        window_.reset(form->Window);
    }
    void cleanup() { window_.reset(); }

    void everyCaptionFitsItsBox() {
        const QString missing = test_support::missingFaceReport();
        if (!missing.isEmpty()) QFAIL(qPrintable(QStringLiteral("not measured: ") + missing));
        const QStringList rows = test_support::textsThatDoNotFit(window_.get());
        QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("\n") + rows.join(QLatin1Char('\n'))));
    }

    // The caption stands over the top edge, which runs through the middle of the caption's line.
    void everyGroupCaptionSitsOnItsFrameLine() {
        for (const QGroupBox* group : window_->findChildren<const QGroupBox*>()) {
            const QRect frame = frameOf(group);
            QVERIFY2(frame.top() == group->fontMetrics().height() / 2, qPrintable(group->title()));
            QCOMPARE(frame.bottomRight(), group->rect().bottomRight());
        }
    }

    void theSchemeRadiosStandInsideTheirFrame() {
        const QRect frame = frameOf(form_->SchemeGroup);
        for (const QRadioButton* radio : {form_->BlueSkyRadio, form_->BeachRadio, form_->CityRadio, form_->MagentaRadio})
            QVERIFY2(frame.adjusted(1, 1, -1, -1).contains(radio->geometry()), qPrintable(radio->text()));
    }

private:
    test_support::TemporaryProgramFolder folder_;
    glimra::TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
