#pragma once
// A fresh folder per test below TMPDIR, removed with everything in it when it ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "toolset-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A Windows folder inside, which WINDIR then names, so nothing a test runs reaches the user's files.
    std::filesystem::path makeWindowsFolder() const {
        const std::filesystem::path windows = root_ / "windows";
        std::filesystem::create_directories(windows);
        ::setenv("WINDIR", windows.c_str(), 1);
        return windows;
    }

    // Writes a file below the folder, creating its folders, and gives its path.
    std::filesystem::path makeFile(const std::filesystem::path& relative, std::string_view content = "x") const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path root_;
};

}  // namespace test_support
