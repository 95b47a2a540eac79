#pragma once
// The window opened as the program opens it, for the window tests.

#include "glimra/core/work_folder.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "support/test_failure.h"

#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace glimra_window_fixture {

// Builds the window for the program folder in use (its create handler fills the work folder), shows it
// and waits until it is exposed. `window` takes it and frees it with everything on it. As the program
// does, it claims the work folder first: closing removes only the folder it claimed.
inline glimra::TForm1* openWindow(std::unique_ptr<glimra::GlimraWindow>& window) {
    std::optional<platform::FolderClaim> claim = glimra::claimWorkFolder();
    if (!claim) test_support::failCurrentTest(QStringLiteral("another Glimra holds the work folder"));
    glimra::TForm1* form = nullptr;
    glimra::CreateForm1(form, nullptr);
    if (claim) form->WorkClaim = std::move(*claim);
    window.reset(form->Window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) test_support::failCurrentTest(QStringLiteral("the window never showed"));
    return form;
}

// The window opened on a fresh program folder; at the end the window goes first, then the current folder
// is put back and the program folder removed.
struct WindowSession {
    std::filesystem::path startFolder = std::filesystem::current_path();
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder =
        std::make_unique<test_support::TemporaryProgramFolder>();
    std::unique_ptr<glimra::GlimraWindow> window;
    glimra::TForm1* form = openWindow(window);

    ~WindowSession() {
        window.reset();
        std::filesystem::current_path(startFolder);
        programFolder.reset();
    }
};

}  // namespace glimra_window_fixture
