// The picture import of a 12-megapixel JPEG photo (decode, shrink, cut, six files written) against
// libjpeg decoding the same file alone, with its default settings, into a picture buffer. The photo is
// made by libjpeg at the start of the run: smooth shading with fine grain, as a camera gives.

#include "glimra/core/temporary_work_folder.h"
#include "glimra/core/picture_import.h"
#include "support/core/jpeg_encoding.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// The photo lies in the work folder the import writes into.
class PhotoFolder {
public:
    PhotoFolder() {
        platform::Bitmap photo(kPhotoWidth, kPhotoHeight);
        unsigned grain = 12345;
        for (int y = 0; y < kPhotoHeight; ++y) {
            std::uint8_t* row = photo.scanLine(y).data();
            for (int x = 0; x < kPhotoWidth * 3; ++x) {
                grain = grain * 1103515245u + 12345u;
                row[x] = static_cast<std::uint8_t>((x / 3 * 255 / kPhotoWidth + y * 255 / kPhotoHeight) / 2 +
                                                   (x % 3) * 40 + (grain >> 28));
            }
        }
        const auto bytes = test_support::encodeJpeg(photo, test_support::JpegKind::Baseline, 90);
        std::ofstream(photoFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path photoFile() const { return folder_.work().path() / "photo.jpg"; }
    fs::path work() const { return folder_.work().path(); }

private:
    glimra_test::TemporaryWorkFolder folder_;
};

const PhotoFolder& photoFolder() {
    static const PhotoFolder folder;
    return folder;
}

void LibjpegDecodeAlone(benchmark::State& state) {
    const fs::path file = photoFolder().photoFile();
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, in);
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        const std::size_t stride = static_cast<std::size_t>(info.output_width) * info.output_components;
        std::unique_ptr<JSAMPLE[]> pixels(new JSAMPLE[stride * info.output_height]);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.get() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(LibjpegDecodeAlone)->Unit(benchmark::kMillisecond);

void PictureImport(benchmark::State& state) {
    const PhotoFolder& folder = photoFolder();
    platform::Bitmap strip;
    for (auto _ : state) {
        if (glimra::importPicture(folder.photoFile(), folder.work(), {}, strip) !=
            glimra::PictureImportResult::Imported) {
            state.SkipWithError("the photo was not imported");
        }
    }
}
BENCHMARK(PictureImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
