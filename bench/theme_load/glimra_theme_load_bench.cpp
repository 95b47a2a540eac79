// How long the theme load waits for Pakvue: Pakvue is started (offscreen) on a theme package that the
// build made of the default theme, and the clock runs until the wait ends because the theme's seven files stand in
// its temporary folder; Pakvue is then ended, as the load ends it. The figure is to be read against
// the wait's first 300 ms and its cap.

#include "glimra/core/theme_load.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_removal.h"
#include "platform/core/paths.h"
#include "theme_package_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

void PakvueToTheSevenFiles(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "glimra-load-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    const fs::path root = pattern;
    fs::create_directories(root / "windows");
    ::setenv("WINDIR", (root / "windows").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::setProgramFolder(root);
    fs::copy_file(PAKVUE_EXECUTABLE, root / "pakvue");
    glimra::setUpWorkDir();
    glimra::createWorkBitmaps();
    glimra::UnpackThemeBitmaps(false, false);
    const fs::path package = theme_package_fixture::buildThemePackage(glimra::WorkDir);

    for (auto _ : state) {
        glimra::extractWithPakvue(root / "pakvue", root, package);
        state.PauseTiming();
        if (!fs::exists(root / "TEMP" / "xxAppCtrl.aif")) state.SkipWithError("the seven files did not all come");
        glimra::removeTemporaryFolder(root);
        state.ResumeTiming();
    }
    glimra::removeWorkFolder();
    glimra::freeWorkBitmaps();
    std::error_code error;
    fs::remove_all(root, error);
}
BENCHMARK(PakvueToTheSevenFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
