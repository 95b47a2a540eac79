#pragma once
// A Windows folder and an empty program folder of their own below TMPDIR, with the work folder set up
// in them and the work bitmaps created. The program folder is empty, so the tools that run are the
// carried copies written into the work folder. At the end the current folder is given back and
// everything is removed. For the core tests and the benchmarks alike.

#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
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
        glimra::setUpWorkDir();
        glimra::createWorkBitmaps();
    }
    ~TemporaryWorkFolder() {
        std::error_code error;
        std::filesystem::current_path(startFolder_, error);
        glimra::freeWorkBitmaps();
    }
    TemporaryWorkFolder(const TemporaryWorkFolder&) = delete;
    TemporaryWorkFolder& operator=(const TemporaryWorkFolder&) = delete;

    const std::filesystem::path& root() const { return folder_.root(); }
    std::filesystem::path programFolder() const { return root() / "program"; }

private:
    test_support::TemporaryFolder folder_;
    std::filesystem::path startFolder_;
};

}  // namespace glimra_test
