#pragma once
// The window opened as the program opens it, for the window tests.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/test_failure.h"

#include <QTest>

#include <memory>

namespace glimra_window_fixture {

// Builds the window for the program folder in use (its create handler fills the work folder), shows it
// and waits until it is exposed. `window` takes it and frees it with everything on it.
inline glimra::TForm1* openWindow(std::unique_ptr<glimra::GlimraWindow>& window) {
    glimra::TForm1* form = nullptr;
    glimra::CreateForm1(form, nullptr);
    window.reset(form->Window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) test_support::failCurrentTest(QStringLiteral("the window never showed"));
    return form;
}

}  // namespace glimra_window_fixture
