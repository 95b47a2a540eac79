// The SDK compiler's own packages for two real descriptions. It recorded the path of its temporary
// copy ("X:\MKS0\...") as each source name, and we record the source as the description names it;
// so the packages agree in everything but those strings, and are byte-identical when the description
// names its sources by that same path.

#include "makesis_folder.h"
#include "package_checker.h"
#include "support/core/file_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> realBytes(const std::string& name) { return test_support::bytesOf(realFixture("sis") / name); }

std::string realText(const std::string& name) {
    std::vector<std::uint8_t> bytes = realBytes(name);
    return {bytes.begin(), bytes.end()};
}

std::string bareName(const std::string& source) { return fs::path(source).filename().string(); }

struct RealCase {
    std::string description;                          // test.pkg
    std::vector<std::string> arguments;               // before the description
    std::vector<std::pair<std::string, std::string>> sources;  // fixture file, name the SDK recorded

    friend void PrintTo(const RealCase& row, std::ostream* out) { *out << row.description; }
};

class RealPackages : public ::testing::TestWithParam<RealCase> {
protected:
    // The description and its sources, copied into the test's own folder.
    void copyInputs(MakesisFolder& folder) const {
        folder.write(GetParam().description, realText(GetParam().description));
        for (const auto& [source, recorded] : GetParam().sources) folder.writeBytes(source, realBytes(source));
    }
    std::string stem() const { return fs::path(GetParam().description).stem().string(); }
};

TEST_P(RealPackages, agreeWithTheSdkButForTheSourceNames) {
    MakesisFolder folder;
    copyInputs(folder);
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.push_back(GetParam().description);
    MakesisRun run = folder.run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    checker::Package ours = checker::inspect(folder.read(stem() + ".SIS"));
    checker::Package sdk = checker::inspect(realBytes(stem() + ".sis"));
    EXPECT_TRUE(ours.problems.empty()) << checker::dump(ours, true);
    EXPECT_TRUE(sdk.problems.empty()) << checker::dump(sdk, true);
    EXPECT_EQ(checker::dump(ours, false), checker::dump(sdk, false));
    // Stored last line first, each under the name its line gives.
    std::vector<std::string> written;
    for (const auto& [source, recorded] : GetParam().sources) written.insert(written.begin(), bareName(source));
    std::vector<std::string> recordedByUs;
    for (const auto& entry : ours.entries) {
        const auto& file = std::get<checker::FileEntry>(entry);
        recordedByUs.emplace_back(file.source.begin(), file.source.end());
    }
    EXPECT_EQ(recordedByUs, written);
}

TEST_P(RealPackages, areByteIdenticalWhenTheSourcesCarryTheSdkNames) {
    MakesisFolder folder;
    copyInputs(folder);
    std::string description = realText(GetParam().description);
    for (const auto& [source, recorded] : GetParam().sources) {
        std::string bare = bareName(source);
        std::string written = "\"" + bare + "\"-";
        description.replace(description.find(written), written.size(), "\"" + recorded + "\"-");
        folder.writeBytes(fs::path("X:") / "MKS0" / bare, realBytes(source));
    }
    folder.write("renamed.pkg", description);
    MakesisRun run = folder.run({"renamed.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.read("renamed.SIS"), realBytes(stem() + ".sis"));
}

INSTANTIATE_TEST_SUITE_P(
    Sdk, RealPackages,
    ::testing::Values(RealCase{"test.pkg", {}, {{"test.txt", "X:\\MKS0\\test.txt"}}},
                      RealCase{"test2.pkg", {"-d", "a"}, {{"a/b.bin", "X:\\MKS0\\b.bin"}, {"a/c.bin", "X:\\MKS0\\c.bin"}}}),
    [](const ::testing::TestParamInfo<RealCase>& row) {
        return row.param.description == "test.pkg" ? std::string("one_text_file_no_languages_line")
                                                   : std::string("two_files_found_through_the_search_folder");
    });

}  // namespace
