// The name dialog on its own: its layout, and how each way of closing it answers.

#include "pakvue/window/fadd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using pakvue::TFormAdd;

namespace {

// Runs `user` once the dialog is up, then shows it modally and answers its modal result. A dialog the
// user left open (a failed check) is closed with -1, so a failure never hangs the test.
int showModalWhile(TFormAdd& form, const QString& text, std::function<void(TFormAdd&)> user) {
    // The text is set before the dialog is shown, so each test sees what showing does to text that
    // is already there, such as selecting all of it.
    form.Edit1->setText(text);
    // A zero-delay single shot fires inside the event loop that ShowModal starts, so `user` acts
    // while the dialog is modal. The form is the context object, so the call is dropped if the
    // form is gone first. `user` is captured by copy and outlives the caller's temporary.
    QTimer::singleShot(0, &form, [&form, user] {
        // If the window is never exposed, the user steps are skipped and the block below closes
        // the dialog with -1, so the caller's comparison fails instead of waiting.
        if (QTest::qWaitForWindowExposed(&form)) {
            user(form);
        }
        // A QVERIFY that fails inside `user` only returns from the lambda and leaves the dialog
        // open; closing it here with -1 makes the result differ from every expected one.
        if (form.isVisible()) {
            form.done(-1);
        }
    });
    // Returns whatever value ended the modal loop: the dialog's own handlers set it, or -1 from
    // the block above.
    return form.ShowModal();
}

}  // namespace

class NameDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(windowsFolder_.isValid());
        // WINDIR names an empty temporary folder for the whole run, so any lookup under it made
        // while these tests run finds nothing from the machine.
        qputenv("WINDIR", windowsFolder_.path().toLocal8Bit());
    }

    void layoutIsTheDesignedOne() {
        TFormAdd form;
        QCOMPARE(form.windowTitle(), QString("Edit file name (folder)"));
        QCOMPARE(form.size(), QSize(260, 39));
        QVERIFY(form.windowFlags().testFlag(Qt::Tool));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.Edit1->geometry(), QRect(8, 8, 185, 21));
        QCOMPARE(form.Button1->geometry(), QRect(200, 6, 57, 25));
        QCOMPARE(form.Button1->text(), QString("OK"));
        // The Enter rows below expect acceptance even though Button1 is not the default button.
        QVERIFY(!form.Button1->isDefault());
        QCOMPARE(form.font().pixelSize(), 11);
        // Tab order runs from the edit to the button.
        QCOMPARE(form.Edit1->nextInFocusChain(), form.Button1);
    }

    void closingGivesItsModalResult_data() {
        // Each row pairs one way of closing with the modal result it must give. Return and keypad
        // Enter are different Qt keys, so each gets its own row.
        QTest::addColumn<std::function<void(TFormAdd&)>>("close");
        QTest::addColumn<int>("modalResult");
        QTest::newRow("Enter in the edit accepts")
            << std::function<void(TFormAdd&)>([](TFormAdd& f) { QTest::keyClick(f.Edit1, Qt::Key_Return); })
            << TFormAdd::ModalResultOk;
        QTest::newRow("Enter on the keypad accepts")
            << std::function<void(TFormAdd&)>([](TFormAdd& f) { QTest::keyClick(f.Edit1, Qt::Key_Enter); })
            << TFormAdd::ModalResultOk;
        QTest::newRow("the OK button accepts")
            << std::function<void(TFormAdd&)>([](TFormAdd& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); })
            << TFormAdd::ModalResultOk;
        QTest::newRow("Escape in the edit cancels")
            << std::function<void(TFormAdd&)>([](TFormAdd& f) { QTest::keyClick(f.Edit1, Qt::Key_Escape); })
            << TFormAdd::ModalResultCancel;
        // close() sends the same close event the title bar's close box would.
        QTest::newRow("the close box cancels")
            << std::function<void(TFormAdd&)>([](TFormAdd& f) { f.close(); })
            << TFormAdd::ModalResultCancel;
    }

    void closingGivesItsModalResult() {
        QFETCH(std::function<void(TFormAdd&)>, close);
        QFETCH(int, modalResult);
        TFormAdd form;
        QCOMPARE(showModalWhile(form, "c:\\a.txt", close), modalResult);
        // Checked after each row: the dialog must be hidden once ShowModal returns.
        QVERIFY(!form.isVisible());
    }

    // Showing selects the whole text, so typing "new.txt" over "!:\system\old.txt" must leave
    // exactly "new.txt", not a mix of both.
    void typedTextReplacesTheSelectedText() {
        TFormAdd form;
        QString seen;
        const int result = showModalWhile(form, "!:\\system\\old.txt", [&seen](TFormAdd& f) {
            // QTRY_VERIFY polls until the edit has focus, because activation can arrive after the
            // window is exposed.
            QTRY_VERIFY(f.Edit1->hasFocus());
            QVERIFY(f.Edit1->hasSelectedText());
            QTest::keyClicks(f.Edit1, "new.txt");
            // The text is read while the dialog is still open, before Return closes it.
            seen = f.Edit1->text();
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        });
        QCOMPARE(result, TFormAdd::ModalResultOk);
        QCOMPARE(seen, QString("new.txt"));
    }

    // One form is shown twice; the second showing must select "second" again, or typing "third"
    // would not leave exactly "third".
    void reusedDialogSelectsTheNewTextAgain() {
        TFormAdd form;
        // The first showing ends with Escape; its result is not checked.
        showModalWhile(form, "first", [](TFormAdd& f) { QTest::keyClick(f.Edit1, Qt::Key_Escape); });
        QString typed;
        showModalWhile(form, "second", [&typed](TFormAdd& f) {
            QTRY_VERIFY(f.Edit1->hasFocus());
            QTest::keyClicks(f.Edit1, "third");
            typed = f.Edit1->text();
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        });
        QCOMPARE(typed, QString("third"));
    }

private:
    // The folder is removed when the test object is destroyed; initTestCase checks that it was
    // created.
    QTemporaryDir windowsFolder_;
};

QTEST_MAIN(NameDialogTest)
#include "name_dialog_test.moc"
