#pragma once
// The platform tests' folder: a fresh temporary folder with WINDIR pointing into it, so nothing reaches
// the user's files.

#include "support/core/file_content.h"
#include "support/core/temporary_folder.h"

#include <filesystem>
#include <string>

class TemporaryFolder : public test_support::TemporaryFolder {
public:
    TemporaryFolder() { makeWindowsFolder(); }

    static std::string contentOf(const std::filesystem::path& file) { return test_support::contentOf(file); }
};
