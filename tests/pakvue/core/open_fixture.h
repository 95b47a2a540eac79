#pragma once
// Runs an open as the main window does (temporary folder, reader, copies) inside a fresh folder, and
// gives back what the window would show: list texts top to bottom, entries, status texts, copies.

#include "pakvue/core/package_reader.h"
#include "pakvue/core/temporary_copies.h"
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

    Opened open(const std::vector<std::uint8_t>& package) const {
        Opened opened;
        EXPECT_FALSE(pakvue::prepareTemporaryFolder(temporary()).has_value());
        auto contents = pakvue::readPackage(package);
        if (!contents) {
            opened.wrongFormat = true;
        } else {
            opened.header = contents->header;
            auto outcome = pakvue::writeTemporaryCopies(package, *contents, temporary());
            for (std::size_t i = 0; i < outcome.filesListed; ++i) {
                opened.list.insert(opened.list.begin(), contents->files[i].listText);
                opened.entries.insert(opened.entries.begin(), contents->files[i].entry);
            }
            opened.reports = outcome.reports;
            opened.stop = outcome.stop;
        }
        for (const auto& entry : fs::directory_iterator(temporary()))
            if (entry.is_regular_file()) opened.copies[entry.path().filename().string()] = contentOf(entry.path());
        return opened;
    }

private:
    fs::path root_;
};

}  // namespace open_fixture
