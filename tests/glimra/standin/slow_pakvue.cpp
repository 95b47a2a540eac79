// A stand-in for the package inspector on a slow machine, for the theme-load tests. Started like the
// inspector (working folder the program folder, the package path as its argument), it records its
// arguments, empties "TEMP" of files, marks it as the inspector's open does, and writes the files of a
// given folder into it one by one, each complete under its final name, pausing before each; it marks
// the open finished once all of them (or a given number) stand; then it ends or stays until it is killed.
//   STANDIN_RECORD         file that receives the arguments, each ended by a NUL
//   STANDIN_SOURCE         folder whose files are written into TEMP, in name order
//   STANDIN_PAUSE_MS       pause before each file
//   STANDIN_QUIET_MS       pause instead before the first file and the first one after the finished mark:
//                          a spell in which TEMP does not change (the pause when not set)
//   STANDIN_FINISHED_AFTER how many files stand when the open is marked finished (all when not set)
//   STANDIN_STAY           when set, the stand-in never ends by itself

#include "platform/core/folder_mark.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::chrono::milliseconds milliseconds(const char* name) {
    return std::chrono::milliseconds(std::atoi(environment(name).c_str()));
}

void record(int argc, char** argv) {
    const std::string file = environment("STANDIN_RECORD");
    if (file.empty()) return;
    std::ofstream out(file, std::ios::binary);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\0';
}

void writeCopies() {
    const fs::path temp = fs::current_path() / "TEMP";
    std::error_code error;
    fs::create_directories(temp, error);
    for (const auto& entry : fs::directory_iterator(temp, error)) {
        if (entry.is_regular_file()) fs::remove(entry.path(), error);
    }
    std::vector<fs::path> files;
    const std::string source = environment("STANDIN_SOURCE");
    if (!source.empty())
        for (const auto& entry : fs::directory_iterator(source, error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const auto pause = milliseconds("STANDIN_PAUSE_MS");
    const auto quiet = environment("STANDIN_QUIET_MS").empty() ? pause : milliseconds("STANDIN_QUIET_MS");
    const std::string finishedAfterText = environment("STANDIN_FINISHED_AFTER");
    const std::size_t finishedAfter = finishedAfterText.empty() ? files.size() : std::stoul(finishedAfterText);
    const std::string open = std::to_string(::getpid());
    platform::writeFolderMark(temp, {open, false});
    for (std::size_t index = 0; index < files.size(); ++index) {
        std::this_thread::sleep_for(index == 0 || index == finishedAfter ? quiet : pause);
        const fs::path partial = temp / (files[index].filename().string() + ".partial");
        fs::copy_file(files[index], partial, fs::copy_options::overwrite_existing, error);
        fs::rename(partial, temp / files[index].filename(), error);
        if (index + 1 == finishedAfter) platform::writeFolderMark(temp, {open, true});
    }
    if (finishedAfter >= files.size()) platform::writeFolderMark(temp, {open, true});
}

}  // namespace

int main(int argc, char** argv) {
    record(argc, argv);
    writeCopies();
    if (!environment("STANDIN_STAY").empty()) {
        for (;;) ::pause();
    }
    return 0;
}
