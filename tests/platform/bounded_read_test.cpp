// An input file is read whole only when it has an end and is no larger than the caller allows; else it
// is refused unread, with the reason.

#include "platform/core/bounded_read.h"
#include "support/core/row_name.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargest = 1 << 20;

struct BoundedRow {
    std::string name;
    std::function<fs::path(TemporaryFolder&)> make;  // the file to read
    std::size_t size;                                // read whole when the reason is empty
    std::string reason;
};

class ReadBoundedFile : public ::testing::TestWithParam<BoundedRow> {};

TEST_P(ReadBoundedFile, readsOnlyAFileWithAnEndWithinTheLimit) {
    TemporaryFolder folder;
    const auto bytes = platform::readBoundedFile(GetParam().make(folder), kLargest);
    if (GetParam().reason.empty()) {
        ASSERT_TRUE(bytes.ok()) << bytes.error().reason;
        EXPECT_EQ(bytes->size(), GetParam().size);
    } else {
        ASSERT_FALSE(bytes.ok());
        EXPECT_EQ(bytes.error().reason, GetParam().reason);
    }
}

fs::path fileOf(TemporaryFolder& folder, std::uintmax_t size) {
    const fs::path file = folder.makeFile("Input.TXT", "words");
    fs::resize_file(file, size);
    return folder.root() / "input.txt";  // found whatever the letter case
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadBoundedFile,
    ::testing::Values(
        BoundedRow{"a_file_of_exactly_the_limit_is_read_whole", [](TemporaryFolder& f) { return fileOf(f, kLargest); },
                   kLargest, ""},
        BoundedRow{"one_byte_more_is_refused", [](TemporaryFolder& f) { return fileOf(f, kLargest + 1); }, 0,
                   "it is larger than 1 MiB"},
        BoundedRow{"a_link_to_an_endless_device_is_refused",
                   [](TemporaryFolder& f) {
                       fs::create_symlink("/dev/zero", f.root() / "endless");
                       return f.root() / "endless";
                   },
                   0, platform::kNotARegularFileReason},
        BoundedRow{"a_missing_file_gives_the_systems_reason", [](TemporaryFolder& f) { return f.root() / "missing"; }, 0,
                   "No such file or directory"}),
    RowName());

}  // namespace
