#pragma once
// Waiting for what a handler opens: a modal dialog runs its own loop, so the test acts on it from a timer;
// and the bounds of a wait for a program in a process of its own.

#include <QWidget>

#include <functional>

namespace test_support {

// Bounds for a real program in a process of its own: its start (under the sanitizers on a busy machine),
// and its end once it has been stopped.
inline constexpr int kProgramStartBoundMs = 20000;
inline constexpr int kProgramEndBoundMs = 10000;

// Runs `act` on the next modal window that appears (a dialog's exec or a real message box) from inside its
// loop. Fails the test when none appears within the time.
void whenModalShows(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// Processes events until `condition` holds; false when the time ran out first.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

}  // namespace test_support
