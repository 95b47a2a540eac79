#pragma once
// What the core tests of the work folder share: a temporary work folder of their own per test
// (temporary_work_folder.h), pictures, and the files they compare.

#include "glimra/core/work_folder.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/resources.h"
#include "support/core/file_content.h"
#include "support/core/row_name.h"
#include "temporary_work_folder.h"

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

using test_support::RowName;

inline std::string fileText(const fs::path& file) { return test_support::contentOf(file); }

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
    const fs::path& root() const { return folder_.root(); }
    const fs::path& startFolder() const { return folder_.startFolder(); }
    glimra::WorkFolder& workFolder() { return folder_.work(); }
    fs::path work(std::string_view relative) { return workFolder().file(relative); }

private:
    TemporaryWorkFolder folder_;
};

}  // namespace glimra_test
