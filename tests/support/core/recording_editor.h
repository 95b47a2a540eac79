#pragma once
// The recording editor (recording_editor/ beside this file): installed anywhere as the editor command, it writes down
// every start with its arguments. Plain C++, so the platform tests use it as well as the window tests.

#include "support/core/file_content.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace test_support {

using Launch = std::vector<std::string>;  // the arguments of one start, after the program's name

// Copies the editor to `target` (creating its folders), runnable, and gives the path.
inline std::filesystem::path installRecordingEditor(const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(RECORDING_EDITOR, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

// Every start of the editor installed at `editor`, in the order they were written.
inline std::vector<Launch> recordedLaunches(const std::filesystem::path& editor) {
    const std::string text = contentOf(editor.string() + ".record");
    std::vector<Launch> launches;
    std::size_t lineStart = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', lineStart)) {
        Launch launch;
        for (std::size_t at = lineStart; at < end;) {
            const std::size_t nul = text.find('\0', at);
            launch.push_back(text.substr(at, nul - at));
            at = nul + 1;
        }
        launches.push_back(std::move(launch));
        lineStart = end + 1;
    }
    return launches;
}

inline void forgetLaunches(const std::filesystem::path& editor) {
    std::error_code error;
    std::filesystem::remove(editor.string() + ".record", error);
}

// A process's stat line; empty once it has gone (a stream would throw on its read error).
inline std::string processStat(const std::filesystem::path& file) {
    char buffer[512];
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// The state letter ('R', 'S', 'Z', ...) of every process whose parent is this one. Once it is empty,
// every child started so far has ended and been reaped, so the record of each start is complete.
inline std::vector<char> childProcessStates() {
    std::vector<char> states;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = processStat(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size()) continue;
        if (std::strtol(stat.c_str() + close + 4, nullptr, 10) == ::getpid()) states.push_back(stat[close + 2]);
    }
    return states;
}

}  // namespace test_support
