/*
 * Copies every argument and builds a null-ended, one-entry argv that points into the stored
 * program name.
 */
#include "platform/qt/program_arguments.h"

namespace platform::ui {

ProgramArguments::ProgramArguments(int argc, char** argv)
    : all_(argv, argv + argc), programName_(argc > 0 ? argv[0] : ""),
      applicationArgv_{programName_.data(), nullptr} {}

}  // namespace platform::ui
