/*
 * Points the platform's program folder and WINDIR at a temporary folder while a test runs, and
 * restores both values it saw on construction. ProgramFolderMovedTo does the same for the program
 * folder alone. writeFile puts files below the folder.
 */
#include "program_folder.h"

#include "test_failure.h"

#include "platform/core/paths.h"

#include <fstream>

namespace test_support {

TemporaryProgramFolder::TemporaryProgramFolder()
    : hadWindir_(qEnvironmentVariableIsSet("WINDIR")), previousProgramFolder_(platform::programFolder()) {
    previousWindir_ = qgetenv("WINDIR");
    // The folder is created before WINDIR names it.
    std::filesystem::create_directories(windowsFolder());
    qputenv("WINDIR", QByteArray::fromStdString(windowsFolder().string()));
    platform::setProgramFolder(path());
}

TemporaryProgramFolder::~TemporaryProgramFolder() {
    platform::setProgramFolder(previousProgramFolder_);
    // WINDIR is unset rather than set empty when it was absent before; hadWindir_ tells these two
    // cases apart.
    if (hadWindir_)
        qputenv("WINDIR", previousWindir_);
    else
        qunsetenv("WINDIR");
}

std::filesystem::path TemporaryProgramFolder::path() const { return root_.root(); }

std::filesystem::path TemporaryProgramFolder::windowsFolder() const { return path() / "windows"; }

std::filesystem::path TemporaryProgramFolder::tempFolder() const { return path() / "TEMP"; }

std::filesystem::path TemporaryProgramFolder::writeFile(const std::filesystem::path& relative,
                                                        std::span<const std::uint8_t> bytes) const {
    const std::filesystem::path target = path() / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed write marks the test failed but still returns the path, so the test goes on.
    if (!out) failCurrentTest(QStringLiteral("cannot write %1").arg(QString::fromStdString(target.string())));
    return target;
}

std::filesystem::path TemporaryProgramFolder::writeFile(const std::filesystem::path& relative,
                                                        const std::string& text) const {
    // The string's bytes are passed as a view, and no terminating zero is written.
    return writeFile(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ProgramFolderMovedTo::ProgramFolderMovedTo(const std::filesystem::path& folder) : previous_(platform::programFolder()) {
    platform::setProgramFolder(folder);
}

ProgramFolderMovedTo::~ProgramFolderMovedTo() { platform::setProgramFolder(previous_); }

}  // namespace test_support
