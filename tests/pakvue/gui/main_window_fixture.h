#pragma once
// The main window under test: a program folder of its own with WINDIR inside it, scripted boxes and
// dialogs, and packages laid out byte by byte.

#include "support/core/file_content.h"
#include "support/core/sis_fixture.h"
#include "shown_bytes.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"

#include "pakvue/window/fmain.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using pakvue::TFormMain;

namespace main_window_fixture {

using test_support::contentOf;

inline QStringList listTexts(const TFormMain& form) {
    QStringList texts;
    for (int row = 0; row < form.ListBox1->count(); ++row) texts << form.ListBox1->item(row)->text();
    return texts;
}

// Three files in package order: an application, its resource, and a text shown while installing.
inline sis_fixture::Package demoPackage() {
    using sis_fixture::file;
    sis_fixture::Package package;
    package.name = u"Demo";
    package.minor = 3;
    auto app = file(u"!:\\system\\apps\\Demo\\Demo.app", "application bytes");
    app.fileType = 0;
    auto resource = file(u"!:\\system\\apps\\Demo\\Demo.rsc", "resource");
    auto notice = file(u"", "Read me first");
    notice.source = u"C:\\build\\notice.txt";
    notice.fileType = 1;
    notice.details = 2;
    package.records = {app, resource, notice};
    return package;
}

struct MainWindow {
    MainWindow() {
        QCoreApplication::setApplicationName(QStringLiteral("Pakvue"));
        form = std::make_unique<TFormMain>();
        form->setCommandLine({"pakvue"});
    }

    std::filesystem::path writePackage(const std::string& name, const sis_fixture::Package& package) const {
        return folder.writeFile(std::filesystem::path("packages") / name, package.build().bytes);
    }

    bool showAndActivate() const {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    test_support::TemporaryProgramFolder folder;
    test_support::ScriptedInteraction scripted;
    std::unique_ptr<TFormMain> form;
};

inline QString qPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The user clicks "Open file" and picks the package (an empty path cancels the dialog).
inline void openFromTheButton(MainWindow& window, const std::filesystem::path& package) {
    window.scripted.answerOpen(package.empty() ? QString() : qPath(package));
    QTest::mouseClick(window.form->ToolButton1, Qt::LeftButton);
}

}  // namespace main_window_fixture
