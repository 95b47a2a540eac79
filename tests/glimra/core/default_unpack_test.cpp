// The default unpack begun at start-up ends as the create handler's own unpack does, and its failure
// reaches the create handler rather than the thread it ran on.

#include "glimra/core/default_unpack.h"
#include "glimra/core/runtime_stop.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace glimra_test;

std::size_t entryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

using DefaultUnpack = WorkFolderTest;

TEST_F(DefaultUnpack, BegunEarlyItLeavesTheWorkFolderAsTheCreateHandlersUnpack) {
    fs::remove_all(workFolder().path());  // as at a start after a close
    glimra::beginDefaultUnpack();
    glimra::awaitDefaultUnpack();
    workFolder() = glimra::setUpWorkFolder();
    glimra::finishDefaultUnpack(workFolder());
    EXPECT_EQ(entryCount(work("Avkon")), 508u);
    EXPECT_EQ(entryCount(work("Signal")), 12u);
    EXPECT_EQ(entryCount(work("Menu")), 24u);
    EXPECT_EQ(fileText(work("com.txt")).substr(0, 22), "/u menu_folders.mbm\r\nM");
    EXPECT_EQ(fs::current_path(), startFolder());
}

TEST_F(DefaultUnpack, AFailedFolderChangeStopsWhereTheCreateHandlerUnpacks) {
    const fs::path notAFolder = root() / "windows file";
    std::ofstream(notAFolder) << "x";
    ::setenv("WINDIR", notAFolder.c_str(), 1);
    glimra::beginDefaultUnpack();
    glimra::awaitDefaultUnpack();
    EXPECT_THROW(glimra::finishDefaultUnpack(workFolder()), glimra::RuntimeStop);
}

}  // namespace
