#pragma once
// The bmconv command file "com.txt" in the work folder, written line by line as the run-time library's
// text files are: created first, each line in the ANSI code page ended by CR LF, then closed. A failure
// to create, write or close it throws RuntimeStop.

#include "glimra/core/text_file.h"
#include "glimra/core/work_folder.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimra {

class CommandFile : public TextFile {
public:
    explicit CommandFile(const WorkFolder& work);  // creates (or empties) "com.txt"
};

// The whole file in one go: the lines, then closed.
void writeCommandFile(const WorkFolder& work, const std::vector<std::string>& lines);

// Starts bmconv with "com.txt" in the work folder and waits for it without time-out. The program is
// looked for as a start from the work folder finds it, so the copy written there is found. Whether it
// could be started and how it ended are not looked at: callers look at the files it should have written.
void runBmconv(const WorkFolder& work);

}  // namespace glimra
