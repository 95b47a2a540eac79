#pragma once
// Glimra's handlers run under the windows' one handler boundary: a run-time stop ends the handler with
// the run-time library's box, any other exception with the error box, and the program goes on.

#include "glimra/core/runtime_stop.h"
#include "platform/qt/handler_boundary.h"

namespace glimra {

using platform::ui::runStoppable;
using platform::ui::stoppable;

}  // namespace glimra
