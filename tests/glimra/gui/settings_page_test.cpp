// The settings on the window: what the create handler puts into the controls, what "Сохранить" and
// the close write, the browse buttons through the shared open dialog, the "Default" radio boxes, and
// what a new user's first click on a picture opens.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/open_dialog.h"
#include "glimra/window/tab_page.h"
#include "platform/core/ini.h"
#include "platform/qt/paint_box.h"
#include "support/program_folder.h"
#include "support/core/recording_editor.h"
#include "support/scripted_interaction.h"
#include "support/core/search_path.h"
#include "glimra_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

using glimra::TForm1;

// Each test opens the window itself through open(), so it can first write a Settings.ini the
// create handler will read.
class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Only the program folder is made here. Without open() no window exists and form_ stays null.
    void init() { folder_ = std::make_unique<test_support::TemporaryProgramFolder>(); }

    // The window goes before the folder. The folder made current is reset to startFolder_ before
    // the temporary folder is released.
    void cleanup() {
        window_.reset();
        form_ = nullptr;
        QDir::setCurrent(startFolder_);
        folder_.reset();
    }

    void firstStartShowsTheFirstRunValues() {
        open();
        QCOMPARE(form_->Editor1Edit->text(), QStringLiteral("mspaint.exe"));
        QVERIFY(form_->Editor2Edit->text().isEmpty() && form_->Editor3Edit->text().isEmpty());
        QCOMPARE(form_->Label1Edit->text(), QStringLiteral("Paint"));
        QCOMPARE(form_->Label2Edit->text(), QStringLiteral("Редактор №2"));
        QCOMPARE(form_->Label3Edit->text(), QStringLiteral("Редактор №3"));
        QCOMPARE(popupCaptions(), (QStringList{"Paint", "Редактор №2", "Редактор №3"}));
        QVERIFY(form_->DefaultEditor1Radio->isChecked());
        QVERIFY(!form_->DefaultEditor3Radio->isChecked());
        QCOMPARE(form_->CurrentEditor, QStringLiteral("mspaint.exe"));
        QVERIFY(!form_->TopStripsCheck->isChecked());
        QVERIFY(form_->BottomStripsCheck->isChecked());
        QVERIFY(!form_->SeparatePicturesCheck->isChecked());
        QVERIFY(form_->DefFontEdit->text().isEmpty());
        // Opening the window writes the settings file, even on a first start.
        QVERIFY(std::filesystem::file_size(settings()) > 0);
    }

    void withoutDefaultEditorTheThirdRadioStaysAndNothingIsCurrent() {
        // A settings file with only Editor3 and no DefaultEditor. Radio 3 ends up checked, yet no
        // editor is current until it is clicked.
        folder_->writeFile("Settings.ini", std::string("[General]\r\nEditor3=gimp\r\n"));
        open();
        QVERIFY(form_->DefaultEditor3Radio->isChecked());
        QVERIFY(form_->CurrentEditor.isEmpty());
        // Without an Other section the bottom strips stay ticked, as on a first start.
        QVERIFY(form_->BottomStripsCheck->isChecked());  // no section Other
        clickSave();
        // Saving writes the checked radio 3 as DefaultEditor.
        QCOMPARE(platform::iniReadInt(settings(), "General", "DefaultEditor", 0), 3);
        QTest::mouseClick(form_->DefaultEditor3Radio, Qt::LeftButton);
        QCOMPARE(form_->CurrentEditor, QStringLiteral("gimp"));
    }

    void saveWritesEveryControlAndTakesThePopupCaptionsFromTheFile() {
        open();
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        // Label2 is emptied, and an empty caption is expected in the popup after saving. The
        // captions are therefore read back from the file, not kept from start.
        form_->Label2Edit->clear();
        QTest::keyClicks(form_->Editor2Edit, QStringLiteral("kolourpaint"));
        QTest::mouseClick(form_->DefaultEditor2Radio, Qt::LeftButton);
        QTest::mouseClick(form_->SettingsMoreButton, Qt::LeftButton);
        QTest::mouseClick(form_->TopStripsCheck, Qt::LeftButton);
        QTest::mouseClick(form_->SeparatePicturesCheck, Qt::LeftButton);
        clickSave();
        QCOMPARE(popupCaptions(), (QStringList{"Paint", "", "Редактор №3"}));
        QCOMPARE(platform::iniReadString(settings(), "General", "Editor2", "-"), "kolourpaint");
        QCOMPARE(platform::iniReadString(settings(), "General", "Label2", "-"), "");
        QCOMPARE(platform::iniReadInt(settings(), "General", "DefaultEditor", 0), 2);
        // Top and NCEiD come out as 1 after the two boxes ticked above.
        QCOMPARE(platform::iniReadInt(settings(), "Other", "Top", -1), 1);
        QCOMPARE(platform::iniReadInt(settings(), "Other", "NCEiD", -1), 1);
        QCOMPARE(form_->CurrentEditor, QStringLiteral("kolourpaint"));
    }

    void closingTheWindowSavesTheSettings() {
        open();
        form_->Editor3Edit->setText(QStringLiteral("pinta"));
        // close must succeed for the close handler to have written Editor3.
        QVERIFY(window_->close());
        QCOMPARE(platform::iniReadString(settings(), "General", "Editor3", ""), "pinta");
    }

    void browsingAnEditorFillsItsFieldButNotTheCurrentEditor() {
        open();
        // Any existing file will do as the editor program; the dialog takes only existing files.
        const std::filesystem::path program = folder_->writeFile("tools/mypaint", std::string("#!/bin/sh\n"));
        // The preview is disarmed so its enabled state afterwards shows the browse re-armed it.
        form_->PreviewTimer->disable();
        test_support::ScriptedInteraction scripted;
        scripted.answerOpen(QString::fromStdString(program.string()));
        QTest::mouseClick(form_->BrowseEditor1Button, Qt::LeftButton);
        QCOMPARE(form_->Editor1Edit->text(), QString::fromStdString(program.string()));
        // Browsing fills the field only. CurrentEditor changes only when radio 1 is clicked at the
        // end, and then takes the browsed path.
        QCOMPARE(form_->CurrentEditor, QStringLiteral("mspaint.exe"));
        QVERIFY(form_->PreviewTimer->enabled());
        // The browse leaves the current folder where it was before the dialog.
        QCOMPARE(QDir::currentPath(), startFolder_);
        QCOMPARE(scripted.dialogs().size(), std::size_t{1});
        QVERIFY(scripted.dialogs()[0].filter.startsWith(QStringLiteral("Executes (*.exe)|")));
        // The shared dialog keeps the filter it last showed.
        QCOMPARE(form_->OpenDialog->Filter, scripted.dialogs()[0].filter);

        form_->PreviewTimer->disable();
        scripted.answerOpen(QString());
        QTest::mouseClick(form_->BrowseEditor2Button, Qt::LeftButton);
        QVERIFY(form_->Editor2Edit->text().isEmpty());
        QVERIFY(form_->PreviewTimer->enabled());  // re-armed though cancelled
        // The second dialog opens in the folder of the file chosen in the first.
        QCOMPARE(scripted.dialogs()[1].folder, QString::fromStdString(program.parent_path().string()));
        scripted.answerOpen(QString::fromStdString((folder_->path() / "tools" / "missing").string()));
        QTest::mouseClick(form_->BrowseEditor3Button, Qt::LeftButton);
        // A path that does not exist leaves the field empty.
        QVERIFY(form_->Editor3Edit->text().isEmpty());  // the dialog takes only an existing file
        QTest::mouseClick(form_->DefaultEditor1Radio, Qt::LeftButton);
        QCOMPARE(form_->CurrentEditor, QString::fromStdString(program.string()));
    }

    void browsingTheDefaultFontDoesNotRearmThePreview() {
        open();
        const std::filesystem::path font = folder_->writeFile("fonts/mine.gdr", std::string("font"));
        form_->PreviewTimer->disable();
        test_support::ScriptedInteraction scripted;
        scripted.answerOpen(QString::fromStdString(font.string()));
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        QTest::mouseClick(form_->SettingsMoreButton, Qt::LeftButton);
        QTest::mouseClick(form_->BrowseDefaultFontButton, Qt::LeftButton);
        QCOMPARE(form_->DefFontEdit->text(), QString::fromStdString(font.string()));
        QCOMPARE(scripted.dialogs()[0].filter, QStringLiteral("GDR Font (*.gdr)|*.gdr"));
        // Unlike the editor browse buttons, the font browse leaves the preview disarmed.
        QVERIFY(!form_->PreviewTimer->enabled());
    }

    // The first-run editor is the system's paint program, which no Linux desktop has: a desktop's picture
    // editor takes its place, else the desktop's opener.
    void aNewUsersFirstClickOnAPictureOpensIt_data() {
        // An empty knownEditor stands for no editor on the PATH.
        QTest::addColumn<QString>("knownEditor");  // empty: none on the PATH
        QTest::newRow("a known picture editor on the PATH") << QStringLiteral("kolourpaint");
        QTest::newRow("no known picture editor: the desktop's opener") << QString();
    }

    void aNewUsersFirstClickOnAPictureOpensIt() {
        QFETCH(QString, knownEditor);
        open();
        const std::filesystem::path bin = folder_->path() / "bin";
        std::filesystem::create_directories(bin);
        // The PATH is limited to bin for the test's scope, so only the recording editor installed
        // there can be found.
        test_support::ScopedSearchPath path(bin);
        std::filesystem::path editor;
        if (!knownEditor.isEmpty()) editor = test_support::installRecordingEditor(bin / knownEditor.toStdString());
        const std::filesystem::path background = form_->Work.file("Back.bmp");
        // Back.bmp holds a few plain bytes; only its path matters to the launch.
        std::ofstream(background, std::ios::binary) << "picture";
        test_support::ScriptedInteraction scripted;

        // (50, 100) lies in the preview's background area, whose file is Back.bmp.
        QTest::mouseClick(form_->PreviewBox, Qt::LeftButton, {}, QPoint(50, 100));

        // Waits until no child process is left, so a launched editor has finished and recorded its
        // launch before the checks.
        QTRY_VERIFY(test_support::childProcessStates().empty());
        if (knownEditor.isEmpty()) {
            // With no editor, the background's path goes to the desktop opener and nothing else.
            QCOMPARE(scripted.openedPaths(), std::vector<QString>{QString::fromStdString(background.string())});
        } else {
            // With an editor, it is launched once with the background's path, and the opener is
            // not used.
            QCOMPARE(test_support::recordedLaunches(editor),
                     (std::vector<test_support::Launch>{{background.string()}}));
            QVERIFY(scripted.openedPaths().empty());
        }
    }

private:
    void open() { form_ = glimra_window_fixture::openWindow(window_); }

    // The save button is on the settings page, so that page is shown before the click.
    void clickSave() {
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        QTest::mouseClick(form_->SaveSettingsButton, Qt::LeftButton);
    }

    // The settings file lives in the program folder, not the work folder.
    std::filesystem::path settings() const { return folder_->path() / "Settings.ini"; }

    // The popup's captions in the order of its actions.
    QStringList popupCaptions() const {
        QStringList captions;
        for (QAction* item : form_->EditorPopup->actions()) captions << item->text();
        return captions;
    }

    // Taken once when the test object is built; cleanup restores it after each test.
    const QString startFolder_ = QDir::currentPath();
    std::unique_ptr<test_support::TemporaryProgramFolder> folder_;
    TForm1* form_ = nullptr;
    // Owns the window that form_ points into.
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
