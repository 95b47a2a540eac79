#pragma once
// The one handler boundary of both windows, as the class library's own: an exception that leaves an
// event handler ends that handler only, and the program goes on. The run-time stop shows the run-time
// library's box ("Runtime error" and the code, titled "Error"); any other exception shows the class
// library's error box with its message ("Out of memory" for a failed allocation).

#include "platform/core/runtime_stop.h"

#include <exception>
#include <type_traits>
#include <utility>

class QWidget;

namespace platform::ui {

inline constexpr char kOutOfMemoryText[] = "Out of memory";

void showRuntimeStop(QWidget* owner, const RuntimeStop& stop);
void showException(QWidget* owner, const std::exception& failure);

template <class Work>
void runStoppable(QWidget* owner, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const RuntimeStop& stop) {
        showRuntimeStop(owner, stop);
    } catch (const std::exception& failure) {
        showException(owner, failure);
    }
}

// The handler as an event callback that runs under the boundary: no exception leaves a Qt slot.
template <class Handler>
auto stoppable(QWidget* owner, Handler handler) {
    // Constrained, so that Qt can find out how many of a signal's arguments the callback takes.
    return [owner, handler](auto&&... args)
        requires std::is_invocable_v<const Handler&, decltype(args)...>
    {
        runStoppable(owner, [&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace platform::ui
