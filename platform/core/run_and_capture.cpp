#include "process.h"

#include "codepage.h"
#include "spawn.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_.data(), O_CLOEXEC) != 0) ends_ = {-1, -1};
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    bool ok() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeReadEnd() { closeEnd(0); }
    void closeWriteEnd() { closeEnd(1); }

private:
    void closeEnd(int which) {
        if (ends_[which] >= 0) ::close(ends_[which]);
        ends_[which] = -1;
    }
    std::array<int, 2> ends_{-1, -1};
};

// Reads both pipes as data arrive on either, so a child that fills one while we wait on the other never
// stalls; returns when both have reported their end.
void drainTogether(Pipe& output, Pipe& error, std::string& outBytes, std::string& errBytes) {
    std::array<Pipe*, 2> pipes{&output, &error};
    std::array<std::string*, 2> buffers{&outBytes, &errBytes};
    char piece[4096];
    for (;;) {
        std::array<pollfd, 2> waiting{};
        nfds_t count = 0;
        std::array<std::size_t, 2> which{};
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i]->readEnd() < 0) continue;
            waiting[count] = pollfd{pipes[i]->readEnd(), POLLIN, 0};
            which[count++] = i;
        }
        if (count == 0) return;
        if (::poll(waiting.data(), count, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (nfds_t k = 0; k < count; ++k) {
            if (waiting[k].revents == 0) continue;
            std::size_t i = which[k];
            ssize_t got = ::read(pipes[i]->readEnd(), piece, sizeof piece);
            if (got > 0) {
                buffers[i]->append(piece, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                pipes[i]->closeReadEnd();
            }
        }
    }
}

// The captured bytes as lines: a NUL ends the text, the code page is decoded, CR LF, CR and LF each end
// a line, and a break at the very end adds no empty line.
std::vector<std::string> linesOf(std::string bytes) {
    if (auto nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
    std::string text = fromAnsi(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::optional<Error> RunAndCapture(std::string_view commandLine, std::vector<std::string>& outLines,
                                   std::vector<std::string>& errLines) {
    std::error_code error;
    return RunAndCapture(commandLine, std::filesystem::current_path(error), outLines, errLines);
}

std::optional<Error> RunAndCapture(std::string_view commandLine, const std::filesystem::path& workFolder,
                                   std::vector<std::string>& outLines, std::vector<std::string>& errLines) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    const std::string name = words.empty() ? std::string() : words.front();
    auto program = words.empty() ? std::nullopt : findProgram(name, workFolder);
    if (!program) return Error{name, std::strerror(ENOENT)};
    Pipe output;
    Pipe error;
    if (!output.ok() || !error.ok()) return Error{name, std::strerror(errno)};

    SpawnRequest request;
    request.program = *program;
    request.arguments.assign(words.begin() + 1, words.end());
    request.emptyEnvironment = true;
    request.workFolder = workFolder;
    request.standardOutput = output.writeEnd();
    request.standardError = error.writeEnd();
    auto pid = spawnChild(request);
    if (!pid) return Error{name, std::strerror(errno)};
    // Our copies of the write ends go, so each pipe ends when the child (and what it started) closes it.
    output.closeWriteEnd();
    error.closeWriteEnd();

    std::string outBytes;
    std::string errBytes;
    drainTogether(output, error, outBytes, errBytes);
    waitForChild(*pid);
    outLines = linesOf(std::move(outBytes));
    errLines = linesOf(std::move(errBytes));
    return std::nullopt;
}

}  // namespace platform
