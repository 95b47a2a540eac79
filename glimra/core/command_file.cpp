#include "glimra/core/command_file.h"

#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/process.h"

#include <string>

namespace glimra {

CommandFile::CommandFile() : TextFile(std::string(kCommandFileName)) {}

void writeCommandFile(const std::vector<std::string>& lines) {
    CommandFile file;
    for (const auto& text : lines) file.line(text);
    file.close();
}

void runBmconv() {
    const auto program = platform::findProgram(kBmconvProgram);
    if (!program) return;
    platform::runAndWait(*program, kCommandFileName, WorkDir, std::nullopt);
}

}  // namespace glimra
