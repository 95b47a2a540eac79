/*
 * Wraps one POSIX descriptor for writing a text file: the constructor opens it created or emptied,
 * text and line convert UTF-8 to the ANSI code page and write every byte, and close releases the
 * descriptor. Each failing system call throws RuntimeStop with the run-time error code of errno,
 * and the destructor closes only a descriptor that close has not already taken.
 */
#include "glimra/core/text_file.h"

#include "glimra/core/runtime_stop.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace glimra {
namespace {

[[noreturn]] void stopWithErrno() { throw RuntimeStop(runtimeErrorCode(errno)); }

void writeAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        // A write interrupted by a signal is retried with the same remaining bytes.
        if (count < 0 && errno == EINTR) continue;
        // A write that moves no bytes sets no errno and would loop forever, so EIO is set for
        // stopWithErrno to report.
        if (count == 0) errno = EIO;
        if (count <= 0) stopWithErrno();
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace

TextFile::TextFile(const std::filesystem::path& file) {
    const std::string name = platform::resolveIgnoringCase(file).string();
    descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) stopWithErrno();
}

TextFile::~TextFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void TextFile::text(std::string_view utf8) { writeAll(descriptor_, platform::toAnsi(utf8)); }

void TextFile::line(std::string_view utf8) { writeAll(descriptor_, platform::toAnsi(utf8) + "\r\n"); }

void TextFile::close() {
    const int descriptor = descriptor_;
    // Cleared before the close call, so the destructor never closes the descriptor a second time,
    // even when this close throws.
    descriptor_ = -1;
    if (::close(descriptor) != 0) stopWithErrno();
}

}  // namespace glimra
