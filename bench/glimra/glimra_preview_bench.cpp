// What the window does every 50 ms after a change and every second: the preview paint (five files
// read), the animation tick (three), and the icons-page paint (fifteen pictures read, fifteen masks
// written). The window is made under the offscreen platform in a Windows folder of its own below
// TMPDIR, so the work folder is warm: the default theme unpacked, the placeholder desktop top and a
// background in place.

#include "glimra/core/build_steps.h"
#include "glimra/core/temporary_work_folder.h"
#include "glimra/core/preview.h"
#include "glimra/core/thumbnails.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

glimra::TForm1* Form = nullptr;

void PreviewPaint(benchmark::State& state) {
    for (auto _ : state) Form->PaintPreview();
}

void AnimationTick(benchmark::State& state) {
    for (auto _ : state) Form->AnimateStatusBarTick();
}

void IconsPagePaint(benchmark::State& state) {
    for (auto _ : state) Form->PaintIconsPage();
}

void CorePreviewPaint(benchmark::State& state) {
    platform::Bitmap screen(glimra::kPreviewWidth, glimra::kPreviewHeight);
    for (auto _ : state) glimra::paintPreview(Form->Work, {'1', false}, 0, {}, screen);
}

void CoreAnimationTick(benchmark::State& state) {
    platform::Bitmap screen(glimra::kPreviewWidth, glimra::kPreviewHeight);
    unsigned char frame = 0;
    for (auto _ : state) glimra::animateStatusBar(Form->Work, '1', frame, screen);
}

void CoreIconsPagePaint(benchmark::State& state) {
    glimra::IconsPageBitmaps boxes{platform::Bitmap(252, 29), platform::Bitmap(264, 44), platform::Bitmap(42, 29),
                                   platform::Bitmap(44, 44), platform::Bitmap(30, 40)};
    for (auto _ : state) glimra::paintIconsPage(Form->Work, boxes);
}

BENCHMARK(PreviewPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimationTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(IconsPagePaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorePreviewPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoreAnimationTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoreIconsPagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    glimra_test::TemporaryWorkFolder folder;
    glimra::CreateForm1(Form, nullptr);
    std::unique_ptr<glimra::GlimraWindow> window(Form->Window);
    window->show();
    glimra::PrepareBuildStep(Form->Work, 6, '1');
    platform::Bitmap(176, 132, {0, 128, 255}).save(Form->Work.file("Back.bmp"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
