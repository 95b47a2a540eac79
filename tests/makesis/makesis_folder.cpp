/*
 * Runs the built makesis as a child process inside a temporary folder per test and reads back what
 * it leaves. The constructor makes the work folder beneath the temporary root. write, writeBytes,
 * read and listing all take paths relative to that work folder. run and runWithin both go through
 * spawnAndWait, which sends the child's output to files in the root and starts it in the chosen
 * folder with only WINDIR and LC_ALL set. It then waits for the child and gathers exit code,
 * output and peak memory.
 */
#include "makesis_folder.h"
#include "support/core/file_content.h"
#include "support/core/peak_meter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

using test_support::contentOf;

MakesisFolder::MakesisFolder() : root_(folder_.root()), work_(root_ / "work") {
    fs::create_directory(work_);
    folder_.makeWindowsFolder();
}

// Creates parent folders first, so nested names like "sub/app.pkg" need no setup; an existing file
// is truncated.
fs::path MakesisFolder::write(const fs::path& relative, std::string_view content) const {
    fs::path file = work_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

fs::path MakesisFolder::writeBytes(const fs::path& relative, const std::vector<std::uint8_t>& bytes) const {
    return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> MakesisFolder::read(const fs::path& relative) const {
    return test_support::bytesOf(work_ / relative);
}

std::vector<std::string> MakesisFolder::listing() const {
    std::vector<std::string> names;
    // Sorting makes the result independent of the order in which directories are walked.
    for (const auto& entry : fs::recursive_directory_iterator(work_)) names.push_back(fs::relative(entry.path(), work_).string());
    std::sort(names.begin(), names.end());
    return names;
}

MakesisRun MakesisFolder::run(const std::vector<std::string>& arguments, const fs::path& in) const {
    // run passes a zero deadline. runWithin passes an empty folder, so it always runs in the work
    // folder itself.
    return spawnAndWait(arguments, in, {});
}

MakesisRun MakesisFolder::runWithin(std::chrono::seconds deadline, const std::vector<std::string>& arguments) const {
    return spawnAndWait(arguments, {}, deadline);
}

MakesisRun MakesisFolder::spawnAndWait(const std::vector<std::string>& arguments, const fs::path& in,
                                std::chrono::seconds deadline) const {
    // The captured files live in the root, outside work, so listing never shows them. O_TRUNC
    // empties them for each run.
    fs::path outFile = root_ / "stdout.txt";
    fs::path errFile = root_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    fs::path folder = work_ / in;
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    const fs::path peakFile = root_ / "peak.txt";
    std::vector<std::string> words = test_support::meteredCommand(peakFile, deadline, MAKESIS_EXECUTABLE, arguments);
    std::vector<char*> argv;
    // argv points into the strings held by words, so words must stay alive until posix_spawn
    // returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string windir = "WINDIR=" + (root_ / "windows").string();
    std::string locale = "LC_ALL=C.UTF-8";
    std::vector<char*> environment{windir.data(), locale.data(), nullptr};

    pid_t child = 0;
    // posix_spawn does not search PATH, so argv[0] is used as a path as it stands. The child sees
    // only the two environment entries above.
    int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw std::runtime_error("makesis could not be started");
    int status = 0;
    ::waitpid(child, &status, 0);
    MakesisRun result;
    result.peakKilobytes = test_support::meteredPeakKilobytes(peakFile);
    // A child ended by signal 9 reports 137, which keeps exits and signals apart.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = contentOf(outFile);
    result.err = contentOf(errFile);
    return result;
}

fs::path realFixture(const fs::path& relative) { return fs::path(REAL_FIXTURES_DIR) / relative; }
