// A stand-in for the package inspector on a slow machine, for the theme-load tests. Started like the
// inspector (working folder the program folder, the package path as its argument), it records its
// arguments, empties "TEMP" of files and writes the files of a given folder into it one by one, each
// complete under its final name, pausing before each; then it ends or stays until it is killed.
//   STANDIN_RECORD    file that receives the arguments, each ended by a NUL
//   STANDIN_SOURCE    folder whose files are written into TEMP, in name order
//   STANDIN_PAUSE_MS  pause before each file
//   STANDIN_STAY      when set, the stand-in never ends by itself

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
    const std::string source = environment("STANDIN_SOURCE");
    if (source.empty()) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(source, error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const auto pause = std::chrono::milliseconds(std::atoi(environment("STANDIN_PAUSE_MS").c_str()));
    for (const auto& file : files) {
        std::this_thread::sleep_for(pause);
        const fs::path partial = temp / (file.filename().string() + ".partial");
        fs::copy_file(file, partial, fs::copy_options::overwrite_existing, error);
        fs::rename(partial, temp / file.filename(), error);
    }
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
