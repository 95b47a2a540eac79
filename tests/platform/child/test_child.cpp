// A small program the process tests start, so that nothing depends on the tools of the machine.
//   write <out> <err>          writes both texts; "\n", "\r", "\0", "\xHH" and "\\" are unescaped
//   stderr-first <kilobytes>   fills standard error with numbered lines, then writes lines to standard out
//   environment                one line per variable of its environment, then "count=N"
//   args                       one line per argument after "args"
//   cwd                        its working folder
//   sleep <milliseconds>       sleeps, then exits
//   exit <code>                exits with the code
//   touch <milliseconds> <file>  sleeps, then creates the file
//   to-file <file> <mode...>   runs the mode with standard output sent to the file

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string unescaped(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes.push_back(text[i]);
            continue;
        }
        char next = text[++i];
        if (next == 'n') bytes.push_back('\n');
        else if (next == 'r') bytes.push_back('\r');
        else if (next == '0') bytes.push_back('\0');
        else if (next == 'x' && i + 2 < text.size()) {
            bytes.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else bytes.push_back(next);
    }
    return bytes;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) std::exit(3);
        done += static_cast<std::size_t>(written);
    }
}

void sleepFor(const char* milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(milliseconds)));
}

int run(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string_view mode = argv[1];
    if (mode == "write" && argc == 4) {
        writeAll(STDOUT_FILENO, unescaped(argv[2]));
        writeAll(STDERR_FILENO, unescaped(argv[3]));
    } else if (mode == "stderr-first" && argc == 3) {
        int lines = std::atoi(argv[2]) * 1024 / 16;
        std::string error;
        for (int i = 0; i < lines; ++i) error += "err " + std::to_string(1000000000 + i) + "\n";
        writeAll(STDERR_FILENO, error);
        writeAll(STDOUT_FILENO, "out 1\nout 2\n");
    } else if (mode == "environment") {
        int count = 0;
        for (char** variable = environ; *variable; ++variable, ++count) std::printf("%s\n", *variable);
        std::printf("count=%d\n", count);
    } else if (mode == "args") {
        for (int i = 2; i < argc; ++i) std::printf("%s\n", argv[i]);
    } else if (mode == "cwd") {
        std::printf("%s\n", std::filesystem::current_path().c_str());
    } else if (mode == "sleep" && argc == 3) {
        sleepFor(argv[2]);
    } else if (mode == "exit" && argc == 3) {
        return std::atoi(argv[2]);
    } else if (mode == "touch" && argc == 4) {
        sleepFor(argv[2]);
        std::ofstream(argv[3]) << "touched";
    } else if (mode == "to-file" && argc >= 4) {
        if (!std::freopen(argv[2], "w", stdout)) return 4;
        return run(argc - 2, argv + 2);
    } else {
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int code = run(argc, argv);
    std::fflush(stdout);
    return code;
}
