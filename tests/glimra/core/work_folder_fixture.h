#pragma once
// A Windows folder and a program folder of their own per test, the work folder set up in it and the
// work bitmaps created, the current folder given back afterwards. The program folder is empty, so the
// bmconv that runs is the carried copy written into the work folder.

#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glimra_test {

namespace fs = std::filesystem;

// Table rows carry a sentence-like name, shown after the table's name.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

inline std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string resourceText(std::string_view type, std::string_view name) {
    const auto bytes = platform::findResource(type, name);
    if (!bytes) throw std::runtime_error("resource not carried: " + std::string(name));
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// Lines joined with CR LF after each, as the command file holds them.
inline std::string crLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// One bitmap of an .mbm file as its record header describes it.
struct MbmRecord {
    int width = 0;
    int height = 0;
    std::string option;  // the depth as the pack command names it: "1", "c8", "c12", ...
};

// The records an .mbm file lists in its trailer; empty when it is no .mbm file.
inline std::vector<MbmRecord> mbmRecords(const std::string& bytes) {
    auto u32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return value;
    };
    if (bytes.size() < 24 || u32(0) != 0x10000037u || u32(4) != 0x10000042u) return {};
    const std::size_t trailer = u32(16);
    if (trailer + 4 > bytes.size()) return {};
    const std::size_t count = u32(trailer);
    if (trailer + 4 + 4 * count > bytes.size()) return {};
    std::vector<MbmRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = u32(trailer + 4 + 4 * i);
        if (at + 40 > bytes.size()) return {};
        const std::string depth = std::to_string(u32(at + 0x18));
        records.push_back({static_cast<int>(u32(at + 8)), static_cast<int>(u32(at + 12)),
                           u32(at + 0x1C) == 1 ? "c" + depth : depth});
    }
    return records;
}

inline std::vector<MbmRecord> mbmRecordsOf(const fs::path& file) { return mbmRecords(fileText(file)); }

inline platform::Bitmap loaded(const fs::path& file) {
    platform::Bitmap bitmap;
    bitmap.load(file);
    return bitmap;
}

inline platform::Bitmap maskOf(platform::Bitmap picture) {
    picture.convertToMask();
    return picture;
}

class WorkFolderTest : public ::testing::Test {
protected:
    WorkFolderTest() {
        std::string pattern = (fs::temp_directory_path() / "glimra-core-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        fs::create_directories(root_ / "windows");
        fs::create_directories(root_ / "program");
        ::setenv("WINDIR", (root_ / "windows").c_str(), 1);
        platform::setProgramFolder(root_ / "program");
        startFolder_ = fs::current_path();
        glimra::setUpWorkDir();
        glimra::createWorkBitmaps();
    }
    ~WorkFolderTest() override {
        std::error_code error;
        fs::current_path(startFolder_, error);
        glimra::freeWorkBitmaps();
        fs::remove_all(root_, error);
    }

    const fs::path& root() const { return root_; }
    static fs::path work(std::string_view relative) { return glimra::workFile(relative); }

private:
    fs::path root_;
    fs::path startFolder_;
};

}  // namespace glimra_test
