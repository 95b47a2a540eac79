// What every face of the interaction keeps: the real Qt dialogs worked by a user at the screen, and the
// scripted answers the window tests use. Each case runs against both.

#include "support/scripted_interaction.h"
#include "support/waiting.h"

#include "platform/qt/interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>

#include <memory>

using platform::ui::BoxIcon;
using test_support::BoxRecord;

namespace {

// What a file dialog was shown with, in a form both faces can report: its title and its name
// filters as Qt lists them.
struct SeenDialog {
    QString title;
    QStringList nameFilters;
};

// A user in front of one face: queues what they will do, then reports what they were shown.
class Face {
public:
    virtual ~Face() = default;
    virtual void willClick(QMessageBox::StandardButton button) = 0;
    virtual void willPick(test_support::DialogKind kind, const QString& path) = 0;  // empty: cancels
    // These return the most recent box or file dialog this face saw and are read after the call
    // under test has returned.
    virtual BoxRecord lastBox() const = 0;
    virtual SeenDialog lastDialog() const = 0;
};

// Queues answers on its own ScriptedInteraction and reads back what that interaction logged, with
// no window shown.
class ScriptedFace final : public Face {
public:
    void willClick(QMessageBox::StandardButton button) override { scripted_.answerBox(button); }
    // Folder and Save each have a queue of their own; any other kind, Open included, goes to the
    // open queue.
    void willPick(test_support::DialogKind kind, const QString& path) override {
        if (kind == test_support::DialogKind::Folder)
            scripted_.answerFolder(path);
        else if (kind == test_support::DialogKind::Save)
            scripted_.answerSave(path);
        else
            scripted_.answerOpen(path);
    }
    // Needs at least one box to have been shown through the scripted interaction.
    BoxRecord lastBox() const override { return scripted_.boxes().back(); }
    SeenDialog lastDialog() const override {
        const auto& dialog = scripted_.dialogs().back();
        QStringList filters;
        // The log holds the Windows-style filter; qtFilter and a split at ';;' give the list
        // QFileDialog::nameFilters would report, for example sis files (*.sis) and All files (*).
        // The check for empty keeps an absent filter an empty list, since splitting an empty
        // string gives one empty entry.
        if (!dialog.filter.isEmpty()) filters = platform::ui::qtFilter(dialog.filter).split(QStringLiteral(";;"));
        return {dialog.title, filters};
    }

private:
    test_support::ScriptedInteraction scripted_;
};

// Maps Qt's icons onto BoxIcon; any other icon, Question among them, counts as no icon.
BoxIcon iconOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information: return BoxIcon::Information;
    case QMessageBox::Warning: return BoxIcon::Warning;
    case QMessageBox::Critical: return BoxIcon::Error;
    default: return BoxIcon::None;
    }
}

// Arms a handler for the next modal window, records what it showed, then answers it as a user
// would; nothing is recorded until such a window appears.
class RealFace final : public Face {
public:
    void willClick(QMessageBox::StandardButton button) override {
        test_support::whenModalShows([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A modal of another kind is closed so the call that opened it can return, and the
            // test fails.
            if (!box) {
                modal->close();
                QFAIL("a message box was expected");
            }
            // The box is recorded before the click, since clicking closes it; the button given
            // must be one of the box's standard buttons.
            box_ = {box->text(), box->windowTitle(), iconOf(box->icon()), box->standardButtons()};
            box->button(button)->click();
        });
    }
    // The kind is not needed here: the code under test decides which dialog opens, and only its
    // title and filters are read.
    void willPick(test_support::DialogKind, const QString& path) override {
        test_support::whenModalShows([this, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                QFAIL("a file dialog was expected");
            }
            dialog_ = {dialog->windowTitle(), dialog->nameFilters()};
            // An empty path means the user cancels, as the Face contract says.
            if (path.isEmpty())
                dialog->reject();
            else
                pick(dialog, path);
        });
    }
    BoxRecord lastBox() const override { return box_; }
    SeenDialog lastDialog() const override { return dialog_; }

private:
    // Types the whole path into the name field, as a user may, and confirms.
    static void pick(QFileDialog* dialog, const QString& path) {
        // The field is found by the object name Qt gives the file dialog's name edit; accept then
        // runs the dialog's own handling of the typed name, such as adding the default suffix, as
        // for a user.
        if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            nameField->setText(path);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it; its check of the name runs all the same
        }
        // An accepted dialog hides; one still visible refused the name or had no name field, so it
        // is rejected to let the caller return and the test fails.
        if (!dialog->isVisible()) return;
        dialog->reject();
        QFAIL("the dialog did not take the name");
    }

    // Default-constructed until a modal has been handled, then overwritten by each one.
    BoxRecord box_;
    SeenDialog dialog_;
};

// True gives the face of the real dialogs, false the scripted one.
std::unique_ptr<Face> makeFace(bool real) {
    if (real) return std::make_unique<RealFace>();
    return std::make_unique<ScriptedFace>();
}

// Adds two rows per case, the real face first, each named after the case and its face and starting
// with the real column; columns, when given, appends the case's remaining values in the order of
// the addColumn calls.
void addFaceRows(const char* caseName, const std::function<void(QTestData&)>& columns = {}) {
    for (bool real : {true, false}) {
        QTestData& row = QTest::addRow("%s, %s", caseName, real ? "with the real dialogs" : "with scripted answers");
        row << real;
        if (columns) columns(row);
    }
}

}  // namespace

class InteractionContractTest : public QObject {
    Q_OBJECT

private slots:
    // The application name set here is the title the error box test expects.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Pakvue")); }

    void boxShowsWhatItIsGivenAndAnswersTheClickedButton_data() {
        QTest::addColumn<bool>("real");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("clicked");
        addFaceRows("a warning asking yes or no, answered no", [](QTestData& row) {
            row << int(BoxIcon::Warning) << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                << QMessageBox::No;
        });
        addFaceRows("a plain box with OK", [](QTestData& row) {
            row << int(BoxIcon::None) << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
        });
    }
    void boxShowsWhatItIsGivenAndAnswersTheClickedButton() {
        QFETCH(bool, real);
        QFETCH(int, icon);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::StandardButton, clicked);
        auto face = makeFace(real);
        // The answer is queued before the call, because with the real dialogs the call blocks
        // until the box is clicked.
        face->willClick(clicked);
        // The icon travels through the data as an int and is cast back; the answer must be the
        // clicked button and the box must show exactly what was passed.
        const auto answer = platform::ui::interaction().messageBox(nullptr, QStringLiteral("Out of memory"),
                                                                   QStringLiteral("Title"), BoxIcon(icon), buttons);
        QCOMPARE(answer, clicked);
        const BoxRecord box = face->lastBox();
        QCOMPARE(box.text, QStringLiteral("Out of memory"));
        QCOMPARE(box.title, QStringLiteral("Title"));
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.buttons, buttons);
    }

    void errorBoxCarriesTheProgramNameAnErrorIconAndOk_data() {
        QTest::addColumn<bool>("real");
        addFaceRows("the class library's error box");
    }
    void errorBoxCarriesTheProgramNameAnErrorIconAndOk() {
        QFETCH(bool, real);
        auto face = makeFace(real);
        face->willClick(QMessageBox::Ok);
        // Only the text is given: the title comes from the application name, with the error icon
        // and OK alone.
        platform::ui::errorBox(nullptr, QStringLiteral("Wrong format!"));
        const BoxRecord box = face->lastBox();
        QCOMPARE(box.text, QStringLiteral("Wrong format!"));
        QCOMPARE(box.title, QStringLiteral("Pakvue"));
        QCOMPARE(box.icon, BoxIcon::Error);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void openDialogGivesThePickedFileOrNothing_data() {
        QTest::addColumn<bool>("real");
        QTest::addColumn<bool>("cancel");
        addFaceRows("a package picked", [](QTestData& row) { row << false; });
        addFaceRows("the dialog cancelled", [](QTestData& row) { row << true; });
    }
    void openDialogGivesThePickedFileOrNothing() {
        QFETCH(bool, real);
        QFETCH(bool, cancel);
        QTemporaryDir folder;
        // A name with a space, created as an empty file so the picked path names a file that
        // exists.
        const QString package = folder.filePath(QStringLiteral("a b.sis"));
        QFile(package).open(QIODevice::WriteOnly);
        auto face = makeFace(real);
        // An empty path makes the face cancel, so the expected result is an empty string.
        face->willPick(test_support::DialogKind::Open, cancel ? QString() : package);
        // The filter is given in the Windows form; both faces must report it converted to Qt's
        // name filters.
        const QString chosen = platform::ui::interaction().openFileName(
            nullptr, {QStringLiteral("Open package"), QStringLiteral("sis files|*.sis|All files|*.*"), {}});
        QCOMPARE(chosen, cancel ? QString() : package);
        QCOMPARE(face->lastDialog().title, QStringLiteral("Open package"));
        QCOMPARE(face->lastDialog().nameFilters,
                 QStringList({QStringLiteral("sis files (*.sis)"), QStringLiteral("All files (*)")}));
    }

    void folderDialogGivesThePickedFolderUnderItsTitle_data() {
        QTest::addColumn<bool>("real");
        addFaceRows("a folder picked");
    }
    void folderDialogGivesThePickedFolderUnderItsTitle() {
        QFETCH(bool, real);
        QTemporaryDir folder;
        auto face = makeFace(real);
        face->willPick(test_support::DialogKind::Folder, folder.path());
        const QString chosen = platform::ui::interaction().existingFolder(nullptr, QStringLiteral("Select folder"));
        // Canonical paths are compared so that two spellings of the same folder count as equal.
        QCOMPARE(QDir(chosen).canonicalPath(), QDir(folder.path()).canonicalPath());
        QCOMPARE(face->lastDialog().title, QStringLiteral("Select folder"));
    }

    // The real save dialog behaves as the common dialog did: the default extension is added to a bare
    // name and an existing file is replaced without a question.
    void realSaveDialogAddsTheSuffixAndDoesNotAskBeforeReplacing() {
        QTemporaryDir folder;
        // out.sis exists before the dialog opens and the bare name out is typed; the result is
        // out.sis while no answer is queued for any question. An empty title yields the dialog's
        // own Save As.
        QFile(folder.filePath(QStringLiteral("out.sis"))).open(QIODevice::WriteOnly);
        // Only the real face runs this case, since the behaviour checked is the real dialog's.
        RealFace face;
        face.willPick(test_support::DialogKind::Save, folder.filePath(QStringLiteral("out")));
        const QString chosen = platform::ui::interaction().saveFileName(
            nullptr, {{}, QStringLiteral("sis files|*.sis|All files|*.*"), QStringLiteral("sis")});
        QCOMPARE(chosen, folder.filePath(QStringLiteral("out.sis")));
        QCOMPARE(face.lastDialog().title, QStringLiteral("Save As"));
    }

    void windowsFiltersBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("qt");
        // Windows filters alternate name and pattern around '|'; each pair becomes name
        // (patterns), the pairs are joined by ';;', and *.* is shown as *.
        QTest::newRow("packages, then all files")
            << "sis files|*.sis|All files|*.*" << "sis files (*.sis);;All files (*)";
        // Patterns separated by ';' become one space-separated list.
        QTest::newRow("several patterns in one entry") << "Pictures|*.bmp;*.jpg" << "Pictures (*.bmp *.jpg)";
        // A name that already shows its own pattern is not given it a second time.
        QTest::newRow("a name that shows its pattern shows it once") << "SIS File (*.sis)|*.sis" << "SIS File (*.sis)";
        QTest::newRow("a name that shows its patterns with commas, in Qt's form")
            << "Pictures (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg" << "Pictures (*.bmp *.jpg *.jpeg)";
        // A pattern in the name that differs from the real one stays, and the real one follows in
        // parentheses.
        QTest::newRow("a name that shows other patterns keeps them beside the real ones")
            << "Executes (*.exe)|*" << "Executes (*.exe) (*)";
        // An empty filter stays empty.
        QTest::newRow("no filter at all") << "" << "";
    }
    void windowsFiltersBecomeQtNameFilters() {
        QFETCH(QString, windows);
        QFETCH(QString, qt);
        QCOMPARE(platform::ui::qtFilter(windows), qt);
    }

    void fileErrorTextsNameTheFileAndTheReason() {
        // Both texts put the path in double quotes after the action, then a full stop, a space and
        // the reason.
        QCOMPARE(platform::ui::cannotOpenFileText(QStringLiteral("/p/a.sis"), QStringLiteral("No such file")),
                 QStringLiteral("Cannot open file \"/p/a.sis\". No such file"));
        QCOMPARE(platform::ui::cannotCreateFileText(QStringLiteral("/p/a.pkg"), QStringLiteral("Permission denied")),
                 QStringLiteral("Cannot create file \"/p/a.pkg\". Permission denied"));
    }
};

QTEST_MAIN(InteractionContractTest)
#include "interaction_contract_test.moc"
