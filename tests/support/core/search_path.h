#pragma once
// PATH set to one folder for the life of the object, so a test decides which programs a lookup finds.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

class ScopedSearchPath {
public:
    explicit ScopedSearchPath(const std::filesystem::path& folder)
        : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", folder.c_str(), 1);
    }
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;
    ~ScopedSearchPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

}  // namespace test_support
