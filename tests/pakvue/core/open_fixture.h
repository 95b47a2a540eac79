#pragma once
// Runs the window's own open (openPackage) with a fresh folder as the program folder, and gives back
// what the window shows: list texts top to bottom, entries, status texts, copies.

#include "pakvue/core/open_package.h"
#include "platform/core/codepage.h"

#include <gtest/gtest.h>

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

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

inline std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Opened {
    bool wrongFormat = false;
    pakvue::PackageHeader header;
    std::vector<std::string> list;                 // top to bottom
    std::vector<pakvue::TFileEntry> entries;       // FileEntries, paired with `list`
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
        std::string pattern = (fs::temp_directory_path() / "pakvue-reader-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        fs::create_directory(root_ / "windows");
        ::setenv("WINDIR", (root_ / "windows").c_str(), 1);
        platform::setAnsiCodePage("UTF-8");
    }
    ~OpenTest() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    const fs::path& root() const { return root_; }
    fs::path temporary() const { return root_ / "TEMP"; }

    fs::path packageFile() const { return root_ / "package.sis"; }

    Opened open(const std::vector<std::uint8_t>& package) const {
        std::ofstream(packageFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
        return openFile(packageFile());
    }

    Opened openFile(const fs::path& package) const {
        pakvue::OpenedPackage result = pakvue::openPackage(root_, package);
        EXPECT_FALSE(result.folderFailure.has_value());
        EXPECT_FALSE(result.readFailure.has_value()) << result.readFailure->reason;
        Opened opened;
        opened.wrongFormat = result.wrongFormat;
        opened.header = result.header;
        for (const pakvue::ListedFile& file : result.files) {
            opened.list.insert(opened.list.begin(), file.listText);
            opened.entries.insert(opened.entries.begin(), file.entry);
        }
        opened.reports = result.reports;
        opened.stop = result.stop;
        for (const auto& entry : fs::directory_iterator(temporary()))
            if (entry.is_regular_file()) opened.copies[entry.path().filename().string()] = contentOf(entry.path());
        return opened;
    }

private:
    fs::path root_;
};

}  // namespace open_fixture
