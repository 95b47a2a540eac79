#pragma once
// A Windows folder and an empty program folder of their own below TMPDIR, with the work folder set up
// in them as one value. The program folder is empty, so the tools that run are the carried copies
// written into the work folder. The current folder at the start is kept, for the tests that show no
// step changes it, and given back at the end, when everything is removed. For the core tests and the
// benchmarks alike.

#include "glimra/core/work_folder.h"
#include "platform/core/paths.h"
#include "support/core/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace glimra_test {

class TemporaryWorkFolder {
public:
    TemporaryWorkFolder() {
        namespace fs = std::filesystem;
        folder_.makeWindowsFolder();
        fs::create_directories(programFolder());
        platform::setProgramFolder(programFolder());
        startFolder_ = fs::current_path();
        work_ = glimra::setUpWorkFolder();
    }
    ~TemporaryWorkFolder() {
        std::error_code error;
        std::filesystem::current_path(startFolder_, error);
    }
    TemporaryWorkFolder(const TemporaryWorkFolder&) = delete;
    TemporaryWorkFolder& operator=(const TemporaryWorkFolder&) = delete;

    const std::filesystem::path& root() const { return folder_.root(); }
    std::filesystem::path programFolder() const { return root() / "program"; }
    const std::filesystem::path& startFolder() const { return startFolder_; }
    glimra::WorkFolder& work() { return work_; }
    const glimra::WorkFolder& work() const { return work_; }

private:
    test_support::TemporaryFolder folder_;
    std::filesystem::path startFolder_;
    glimra::WorkFolder work_;
};

}  // namespace glimra_test
