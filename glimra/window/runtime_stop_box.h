#pragma once
// The handler boundary of the run-time stop: a handler whose work throws RuntimeStop shows the
// run-time library's box ("Runtime error" and the code, titled "Error") and ends there; the program
// goes on and nothing else is lost.

#include "glimra/core/runtime_stop.h"

#include <type_traits>
#include <utility>

class QWidget;

namespace glimra {

void showRuntimeStop(QWidget* owner, const RuntimeStop& stop);

template <class Work>
void runStoppable(QWidget* owner, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const RuntimeStop& stop) {
        showRuntimeStop(owner, stop);
    }
}

// The handler as an event callback that runs under the boundary: no RuntimeStop leaves a Qt slot.
template <class Handler>
auto stoppable(QWidget* owner, Handler handler) {
    // Constrained, so that Qt can find out how many of a signal's arguments the callback takes.
    return [owner, handler](auto&&... args)
        requires std::is_invocable_v<const Handler&, decltype(args)...>
    {
        runStoppable(owner, [&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace glimra
