#pragma once
// A small file system of the test's own, for writes that run out of room: a tmpfs of a given size
// mounted on a fresh folder and unmounted when it ends. Mounting needs the right to (root, or a
// container that allows it); where it is refused, mounted() is false and the test skips that case.
// The other full disk, which needs no right: a limit on file sizes in a forked child of the test.

#include "support/core/temporary_folder.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// For a forked child: no file grows past `bytes`, and a write past it fails ("File too large") instead
// of ending the process.
inline void limitFileSizesTo(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class SmallFileSystem {
public:
    explicit SmallFileSystem(std::uint64_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder_.root().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.root().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& root() const { return folder_.root(); }

    std::uint64_t freeBytes() const {
        struct statvfs room {};
        if (::statvfs(root().c_str(), &room) != 0) return 0;
        return static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
    }

    // Fills it with the file `filler` until only `bytes` (a whole number of 4 KB pages) are free.
    void leaveFree(std::uint64_t bytes, const std::string& filler = "filler") const {
        const std::uint64_t free = freeBytes();
        if (free <= bytes) return;
        std::ofstream(root() / filler, std::ios::binary) << std::string(free - bytes, 'f');
    }

private:
    TemporaryFolder folder_;
    bool mounted_ = false;
};

}  // namespace test_support
