/*
 * Writes com.txt in the work folder through TextFile and runs bmconv on it. writeCommandFile
 * closes the file before returning, so a later runBmconv reads the whole file.
 */
#include "glimra/core/command_file.h"

#include "glimra/core/work_folder_names.h"
#include "platform/core/process.h"

#include <string>

namespace glimra {

CommandFile::CommandFile(const WorkFolder& work) : TextFile(work.file(kCommandFileName)) {}

void writeCommandFile(const WorkFolder& work, const std::vector<std::string>& lines) {
    CommandFile file(work);
    for (const auto& text : lines) file.line(text);
    file.close();
}

void runBmconv(const WorkFolder& work) {
    const auto program = platform::findProgram(kBmconvProgram, work.path());
    // When the program is not found bmconv is simply not run; callers notice only by its missing
    // output.
    if (!program) return;
    platform::runAndWait(*program, kCommandFileName, work.path(), std::nullopt);
}

}  // namespace glimra
