#pragma once
// JPEG files made by libjpeg for the tests: the same picture as baseline, progressive, greyscale or
// CMYK (stored inverted, as Adobe's programs write it, with the APP14 segment libjpeg adds), and a
// progressive one padded with empty scans.

#include "platform/bitmap/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace test_support {

enum class JpegKind { Baseline, Progressive, Greyscale, Cmyk };

// The grey a greyscale file stores for a colour.
inline std::uint8_t greyOf(platform::Rgb colour) {
    return static_cast<std::uint8_t>((299 * colour.red + 587 * colour.green + 114 * colour.blue + 500) / 1000);
}

// A decoded colour within JPEG's small losses of the colour put in, where the picture is smooth.
inline bool nearColour(platform::Rgb got, platform::Rgb wanted) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    return close(got.red, wanted.red) && close(got.green, wanted.green) && close(got.blue, wanted.blue);
}

namespace jpeg_detail {

inline std::vector<JSAMPLE> inputRow(const platform::Bitmap& picture, int y, JpegKind kind) {
    std::vector<JSAMPLE> row;
    for (int x = 0; x < picture.width(); ++x) {
        const platform::Rgb p = picture.pixel(x, y);
        if (kind == JpegKind::Greyscale) {
            row.push_back(greyOf(p));
        } else if (kind == JpegKind::Cmyk) {
            // Inverted ink with K = 255 - max: the stored K is max itself and each stored ink is
            // channel x 255 / max, so stored ink x stored K / 255 gives the channel back.
            const int most = std::max({p.red, p.green, p.blue});
            for (int channel : {int{p.red}, int{p.green}, int{p.blue}}) {
                row.push_back(static_cast<JSAMPLE>(most == 0 ? 0 : (channel * 255 + most / 2) / most));
            }
            row.push_back(static_cast<JSAMPLE>(most));
        } else {
            row.insert(row.end(), {p.red, p.green, p.blue});
        }
    }
    return row;
}

}  // namespace jpeg_detail

// libjpeg's default error handling ends the test program on an encoder error, which only a broken
// test could cause.
inline std::vector<std::uint8_t> encodeJpeg(const platform::Bitmap& picture, JpegKind kind, int quality = 95) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = kind == JpegKind::Greyscale ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    info.in_color_space = kind == JpegKind::Greyscale ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.height(); ++y) {
        std::vector<JSAMPLE> row = jpeg_detail::inputRow(picture, y, kind);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// The file with as many scans in all as `scans`: copies of its last scan's header, each with no data,
// stand before its end marker (libjpeg decodes them as scans that change nothing).
inline std::vector<std::uint8_t> withScans(const std::vector<std::uint8_t>& jpeg, int scans) {
    std::size_t lastScan = 0;
    int existing = 0;
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            lastScan = at;
            ++existing;
        }
    }
    const std::size_t headerSize = 2 + (std::size_t{jpeg[lastScan + 2]} << 8 | jpeg[lastScan + 3]);
    std::vector<std::uint8_t> bytes(jpeg.begin(), jpeg.end() - 2);  // without the end marker
    for (int scan = existing; scan < scans; ++scan) {
        bytes.insert(bytes.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan),
                     jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan + headerSize));
    }
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

}  // namespace test_support
