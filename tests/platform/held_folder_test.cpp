// A folder held through its descriptor: what is done in it reaches that very folder after it was
// renamed and another was made under its name, and it is removed from a name only while the name is it.
// Inside it, the Windows rules of deleting: names found without regard to case, a read-only file and a
// folder are not deleted as files, a link is deleted itself; only regular files and links count as files.

#include "platform/core/held_folder.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(HeldFolder, staysWithTheFolderWhenAnotherTakesItsName) {
    TemporaryFolder folder;
    const fs::path named = folder.root() / "work";
    const fs::path moved = folder.root() / "moved";
    folder.makeFile("work/Sub/a.txt", "held");
    platform::Expected<platform::HeldFolder> held = platform::HeldFolder::open(named);
    ASSERT_TRUE(held.ok()) << held.error().reason;
    EXPECT_TRUE(held->isNamedBy(named));
    fs::rename(named, moved);
    folder.makeFile("work/Sub/a.txt", "another's");

    EXPECT_FALSE(held->isNamedBy(named));
    EXPECT_TRUE(held->isNamedBy(moved));
    platform::Expected<platform::HeldFolder> sub = held->subFolder("SUB");
    ASSERT_TRUE(sub.ok()) << sub.error().reason;
    EXPECT_EQ(sub->fileNames(), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(sub->deleteFile("A.TXT"));
    EXPECT_FALSE(held->removeFolder("sub"));
    EXPECT_TRUE(held->removeFrom(named));  // refused: another folder stands under the name
    EXPECT_EQ(TemporaryFolder::contentOf(named / "Sub" / "a.txt"), "another's");
    EXPECT_TRUE(fs::is_empty(moved));

    EXPECT_FALSE(held->removeFrom(moved));
    EXPECT_FALSE(fs::exists(moved));
    EXPECT_TRUE(fs::exists(named / "Sub" / "a.txt"));
}

TEST(HeldFolder, deletesFilesAndLinksButNoReadOnlyFileNorFolder) {
    TemporaryFolder folder;
    folder.makeFile("work/plain.txt");
    ::chmod(folder.makeFile("work/read-only.txt").c_str(), 0444);
    folder.makeFile("target.txt", "kept");
    fs::create_symlink(folder.root() / "target.txt", folder.root() / "work" / "link");
    fs::create_symlink("missing", folder.root() / "work" / "dangling");
    fs::create_directory(folder.root() / "work" / "folder");
    ASSERT_EQ(::mkfifo((folder.root() / "work" / "pipe").c_str(), 0644), 0);
    platform::Expected<platform::HeldFolder> held = platform::HeldFolder::open(folder.root() / "work");
    ASSERT_TRUE(held.ok()) << held.error().reason;

    EXPECT_EQ(held->fileNames(), (std::vector<std::string>{"dangling", "link", "plain.txt", "read-only.txt"}));
    for (const char* name : {"dangling", "LINK", "plain.txt"}) EXPECT_FALSE(held->deleteFile(name)) << name;
    for (const char* name : {"read-only.txt", "folder", "absent"}) EXPECT_TRUE(held->deleteFile(name)) << name;
    EXPECT_EQ(held->fileNames(), std::vector<std::string>{"read-only.txt"});
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "target.txt"), "kept");
    EXPECT_TRUE(fs::is_directory(folder.root() / "work" / "folder"));
    EXPECT_TRUE(held->removeFrom(folder.root() / "work"));  // not empty
    EXPECT_TRUE(fs::exists(folder.root() / "work"));
}

}  // namespace
