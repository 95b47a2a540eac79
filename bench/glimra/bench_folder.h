#pragma once
// A Windows folder and an empty program folder below TMPDIR with the work folder set up in it, so
// the tools found are the carried copies the work folder gets. Removed again at the end.

#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_removal.h"
#include "platform/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace glimra_bench {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "glimra-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        fs::create_directories(root_ / "windows");
        fs::create_directories(root_ / "program");
        ::setenv("WINDIR", (root_ / "windows").c_str(), 1);
        platform::setProgramFolder(root_ / "program");
        glimra::setUpWorkDir();
        glimra::createWorkBitmaps();
    }
    ~BenchFolder() {
        glimra::removeWorkFolder();
        std::error_code error;
        fs::remove_all(root_, error);
    }

private:
    fs::path root_;
};

}  // namespace glimra_bench
