#pragma once
// A program folder of the test's own: a temporary folder that the platform takes as the folder of the
// running program, with a Windows folder inside it that WINDIR names. Both are put back when it ends.

#include "support/core/temporary_folder.h"

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace test_support {

class TemporaryProgramFolder {
public:
    TemporaryProgramFolder();
    ~TemporaryProgramFolder();
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    std::filesystem::path path() const;
    std::filesystem::path windowsFolder() const;  // what WINDIR names
    std::filesystem::path tempFolder() const;     // the program's "TEMP" folder, which may not exist yet

    // Writes a file below the program folder (creating its folders) and gives its path.
    std::filesystem::path writeFile(const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) const;
    std::filesystem::path writeFile(const std::filesystem::path& relative, const std::string& text) const;

private:
    TemporaryFolder root_;
    QByteArray previousWindir_;
    bool hadWindir_ = false;
    std::filesystem::path previousProgramFolder_;
};

// The program folder taken to lie elsewhere while it lives (a small file system, say), then put back.
class ProgramFolderMovedTo {
public:
    explicit ProgramFolderMovedTo(const std::filesystem::path& folder);
    ~ProgramFolderMovedTo();
    ProgramFolderMovedTo(const ProgramFolderMovedTo&) = delete;
    ProgramFolderMovedTo& operator=(const ProgramFolderMovedTo&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace test_support
