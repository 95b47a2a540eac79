#include "glimra/core/command_file.h"

#include "glimra/core/runtime_stop.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace glimra {
namespace {

[[noreturn]] void stopWithErrno() { throw RuntimeStop(runtimeErrorCode(errno)); }

}  // namespace

CommandFile::CommandFile() {
    const std::string name = platform::resolveIgnoringCase(std::string(kCommandFileName)).string();
    descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) stopWithErrno();
}

CommandFile::~CommandFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void CommandFile::line(std::string_view text) {
    const std::string bytes = platform::toAnsi(text) + "\r\n";
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) errno = EIO;
        if (count <= 0) stopWithErrno();
        written += static_cast<std::size_t>(count);
    }
}

void CommandFile::close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) stopWithErrno();
}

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
