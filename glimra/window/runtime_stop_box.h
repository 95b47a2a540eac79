#pragma once
// The handler boundary of the run-time stop: a handler whose work throws RuntimeStop shows the
// run-time library's box ("Runtime error" and the code, titled "Error") and ends there; the program
// goes on and nothing else is lost.

#include "glimra/core/runtime_stop.h"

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

}  // namespace glimra
