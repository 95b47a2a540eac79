// A picture editor for the tests: it appends the arguments it was started with to the file named by
// its own path with ".record" added, then ends. One line per start; every argument ends with a NUL
// byte, so blanks, quotes and empty arguments come back exactly. The test copies it to wherever the
// editor under test should live.

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string record;
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record.push_back('\0');
    }
    record.push_back('\n');
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return 1;
    const int fd = ::open((self.string() + ".record").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    // One write per start: appends of editors running side by side never interleave.
    const ssize_t written = ::write(fd, record.data(), record.size());
    ::close(fd);
    return written == static_cast<ssize_t>(record.size()) ? 0 : 1;
}
