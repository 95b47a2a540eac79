// The window's create and close handlers: the first start fills the work folder through the carried
// bmconv, closing the window removes it again, and a command file that cannot be written shows the
// run-time box and ends only the create handler.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "glimra_window_fixture.h"

#include <QTest>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

int filesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

}  // namespace

class WorkFolderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        startFolder_ = fs::current_path();
        programFolder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        workFolder_ = programFolder_->windowsFolder() / "Temp" / "WorkDir";
    }

    void cleanup() {
        window_.reset();
        fs::current_path(startFolder_);
        programFolder_.reset();
    }

    void firstStartFillsTheWorkFolderAndClosingRemovesIt() {
        QVERIFY(!fs::exists(workFolder_));
        openWindow();

        QCOMPARE(form_->Work.path(), workFolder_);
        QCOMPARE(filesIn(workFolder_ / "Avkon"), 508);
        QCOMPARE(filesIn(workFolder_ / "Signal"), 12);
        QCOMPARE(filesIn(workFolder_ / "Menu"), 24);
        QVERIFY(fs::is_directory(workFolder_ / "SIS"));
        for (const char* file : {"SplashTop.bmp", "Avkon.mbm", "AvkonEx.mbm", "menu_folders.mbm", "bmconv.exe", "com.txt"})
            QVERIFY2(fs::is_regular_file(workFolder_ / file), file);

        QVERIFY(window_->close());
        QVERIFY(!fs::exists(workFolder_));
        QVERIFY(fs::exists(programFolder_->windowsFolder() / "Temp"));
    }

    void closingRemovesTheWorkFolderWithItsBuildFolderAndLeavesTheCurrentFolder() {
        openWindow();
        fs::copy_file(workFolder_ / "Avkon.mbm", workFolder_ / "SIS" / "Avkon.mbm");

        QVERIFY(window_->close());
        QVERIFY(!fs::exists(workFolder_));
        QCOMPARE(fs::current_path(), startFolder_);
    }

    void aCommandFileThatCannotBeWrittenShowsTheRuntimeBoxAndTheWindowGoesOn() {
        fs::create_directories(workFolder_ / "com.txt");
        test_support::ScriptedInteraction interaction;
        interaction.answerBox(QMessageBox::Ok);

        openWindow();

        QCOMPARE(interaction.boxes().size(), std::size_t{1});
        QCOMPARE(interaction.boxes()[0].text, QStringLiteral("Runtime error 5"));
        QCOMPARE(interaction.boxes()[0].title, QStringLiteral("Error"));
        QVERIFY(interaction.boxes()[0].icon == platform::ui::BoxIcon::Error);
        QCOMPARE(filesIn(workFolder_ / "Avkon"), 0);
        QVERIFY(window_->isVisible());
        QVERIFY(window_->close());
    }

private:
    void openWindow() { form_ = glimra_window_fixture::openWindow(window_); }

    fs::path startFolder_;
    fs::path workFolder_;
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder_;
    glimra::TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(WorkFolderWindowTest)
#include "work_folder_window_test.moc"
