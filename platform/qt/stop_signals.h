#pragma once
// The end of a process from outside: SIGINT, SIGTERM and SIGHUP (a terminal's Ctrl-C, kill, a logout)
// reach the windows as their close does, through the event loop. The signal itself only writes its
// number into a pipe that the loop reads. A box, dialog or menu open at that moment is cancelled first,
// as its close button would cancel it, so the handler that opened it ends as it ends then; once no box
// is open and a window shows, every window is closed (each runs its own close) and the loop ends. At
// its exit the program ends as that signal ends a program, so its starter sees why. A signal that was
// ignored when the program started (nohup, a background job) stays ignored.

namespace platform::ui {

// Once, after the application object exists and before the windows are built.
void closeWindowsOnStopSignals();

}  // namespace platform::ui
