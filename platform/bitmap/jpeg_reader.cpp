#include "platform/bitmap/jpeg.h"
#include "platform/core/paths.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

constexpr int kRowsPerRead = 16;

// libjpeg ends a fatal error by calling error_exit, which must not return: it jumps back to the decoder.
struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void escapeWithMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

[[noreturn]] void escapeWithText(j_common_ptr info, const char* text) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", text);
    std::longjmp(errors->escape, 1);
}

// Called at least once for every scan the decoder reads.
void onProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
        escapeWithText(info, "too many scans");
}

// Warnings stay silent, but a file that ends early would give grey rows: it counts as damaged.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) escapeWithMessage(info);
}

std::uint8_t timesOver255(unsigned a, unsigned b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// CMYK as Adobe writes it (marked by its APP14 segment) is stored inverted: 255 means no ink.
void cmykToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const auto ink = [&](int at) { return inverted ? cmyk[at] : 255u - cmyk[at]; };
        const unsigned white = ink(3);
        bgr[0] = timesOver255(ink(2), white);
        bgr[1] = timesOver255(ink(1), white);
        bgr[2] = timesOver255(ink(0), white);
    }
}

// The rows straight into the picture; CMYK rows through libjpeg's own row buffer.
void readRows(jpeg_decompress_struct& info, Bitmap& picture) {
    const bool cmyk = info.out_color_space == JCS_CMYK;
    JSAMPARRAY cmykRows = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                           info.output_width * 4, kRowsPerRead)
                               : nullptr;
    JSAMPROW rows[kRowsPerRead];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(kRowsPerRead, info.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i) {
            rows[i] = cmyk ? cmykRows[i] : picture.scanLine(static_cast<int>(first + i)).data();
        }
        const JDIMENSION read = jpeg_read_scanlines(&info, rows, wanted);
        for (JDIMENSION i = 0; cmyk && i < read; ++i) {
            cmykToBgr(cmykRows[i], picture.scanLine(static_cast<int>(first + i)).data(), info.output_width,
                      info.saw_Adobe_marker != 0);
        }
    }
}

// The data come from the open file when there is one, else from the bytes. Between the setjmp and any
// jump back lie only plain data and libjpeg's own calls, so the jump skips no destructor; the picture
// lives in the caller's frame.
bool decodeInto(std::FILE* file, std::span<const std::uint8_t> bytes, jpeg_decompress_struct& info,
                ErrorManager& errors, jpeg_progress_mgr& progress, Bitmap& picture) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = escapeWithMessage;
    errors.base.emit_message = onMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = onProgress;
    info.progress = &progress;
    if (file != nullptr) {
        jpeg_stdio_src(&info, file);
    } else {
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    jpeg_read_header(&info, TRUE);
    // At full scale the picture has the size the header gives; refused before libjpeg allocates for it.
    if (std::int64_t{info.image_width} * info.image_height > kMaxPicturePixels) {
        std::snprintf(errors.message, sizeof errors.message, "picture too large: %ux%u", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Only the output form is chosen; scale, colour conversion and upsampling keep libjpeg's defaults.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    picture.setSizeForOverwrite(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    readRows(info, picture);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    Bitmap picture;
    if (!decodeInto(nullptr, bytes, info, errors, progress, picture)) return Error{{}, errors.message};
    return picture;
}

// Read as libjpeg goes, a photo of some megabytes is never copied whole first.
Expected<Bitmap> readJpegFile(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(resolveIgnoringCase(file).c_str(), "rb");
    if (in == nullptr) return Error{file.string(), std::strerror(errno)};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    Bitmap picture;
    const bool decoded = decodeInto(in, {}, info, errors, progress, picture);
    std::fclose(in);
    if (!decoded) return Error{file.string(), errors.message};
    return picture;
}

}  // namespace platform
