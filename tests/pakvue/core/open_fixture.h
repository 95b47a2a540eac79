#pragma once
// Runs the window's own open (openPackage) with a fresh folder as the program folder, and gives back
// what the window shows: list texts top to bottom, entries, status texts, copies.

#include "pakvue/core/open_package.h"
#include "platform/core/codepage.h"
#include "support/core/file_content.h"
#include "support/core/row_name.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace open_fixture {

namespace fs = std::filesystem;

using test_support::RowName;

using test_support::contentOf;

// Everything below `root` but the entries named in `targets` (and what lies below them), as `find`
// lists it: path, mode, size, time, link target, content. Links are listed, never followed.
inline std::vector<std::string> listingBesides(const fs::path& root, const std::vector<std::string>& targets) {
    std::vector<std::string> listing;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(root);
        if (std::find(targets.begin(), targets.end(), relative.begin()->string()) != targets.end()) {
            if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
            continue;
        }
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        std::string line = relative.string() + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_size) +
                           " " + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        if (S_ISLNK(info.st_mode)) line += " -> " + fs::read_symlink(it->path()).string();
        if (S_ISREG(info.st_mode)) line += " " + contentOf(it->path());
        listing.push_back(line);
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}

struct Opened {
    bool wrongFormat = false;
    pakvue::PackageHeader header;
    std::vector<std::string> list;                 // top to bottom
    std::vector<pakvue::TFileEntry> entries;       // the list's entries, paired with `list`
    std::vector<std::string> reports;
    std::optional<platform::Error> stop;
    std::map<std::string, std::string> copies;     // every file in the temporary folder, by name

    std::string status(const std::string& path = "package path") const {
        return reports.empty() ? path : reports.back();
    }
};

// A fresh folder per test, WINDIR inside it, UTF-8 as the code page; removed afterwards.
class OpenTest : public ::testing::Test {
protected:
    OpenTest() {
        folder_.makeWindowsFolder();
        platform::setAnsiCodePage("UTF-8");
    }

    const fs::path& root() const { return folder_.root(); }
    fs::path temporary() const { return root() / "TEMP"; }

    fs::path packageFile() const { return root() / "package.sis"; }

    Opened open(const std::vector<std::uint8_t>& package) const {
        std::ofstream(packageFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
        return openFile(packageFile());
    }

    Opened openFile(const fs::path& package) const {
        pakvue::OpenedPackage result = pakvue::openPackage(root(), package);
        EXPECT_FALSE(result.folderFailure.has_value());
        EXPECT_FALSE(result.readFailure.has_value()) << result.readFailure->reason;
        Opened opened;
        opened.wrongFormat = result.wrongFormat;
        opened.header = result.header;
        for (const pakvue::PkgListItem& file : result.files) {
            opened.list.insert(opened.list.begin(), file.text);
            opened.entries.insert(opened.entries.begin(), file.entry);
        }
        opened.reports = result.reports;
        opened.stop = result.stop;
        for (const auto& entry : fs::directory_iterator(temporary()))
            if (entry.is_regular_file()) opened.copies[entry.path().filename().string()] = contentOf(entry.path());
        return opened;
    }

private:
    test_support::TemporaryFolder folder_;
};

}  // namespace open_fixture
