#pragma once
// A fresh folder per test in which the real, built makesis runs as a process. WINDIR points into a
// folder of its own, so nothing reaches the user's files; the captured output is kept outside the
// work folder, so the work folder holds only what makesis leaves there.

#include "support/core/temporary_folder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct MakesisRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the process's own peak resident size
};

class MakesisFolder {
public:
    MakesisFolder();
    MakesisFolder(const MakesisFolder&) = delete;
    MakesisFolder& operator=(const MakesisFolder&) = delete;

    const std::filesystem::path& work() const { return work_; }

    std::filesystem::path write(const std::filesystem::path& relative, std::string_view content) const;
    std::filesystem::path writeBytes(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> read(const std::filesystem::path& relative) const;
    // The names of everything in the work folder and below, sorted, relative to it.
    std::vector<std::string> listing() const;

    // Runs makesis with the work folder (or a folder below it) as current folder.
    MakesisRun run(const std::vector<std::string>& arguments, const std::filesystem::path& in = {}) const;
    // The same, ended when it runs past the deadline (its exit code is then 128 + SIGALRM).
    MakesisRun runWithin(std::chrono::seconds deadline, const std::vector<std::string>& arguments) const;

private:
    MakesisRun spawnAndWait(const std::vector<std::string>& arguments, const std::filesystem::path& in,
                     std::chrono::seconds deadline) const;

    test_support::TemporaryFolder folder_;
    std::filesystem::path root_;
    std::filesystem::path work_;
};

// The real sample files made by other people's tools.
std::filesystem::path realFixture(const std::filesystem::path& relative);
