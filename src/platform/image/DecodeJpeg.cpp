// JPEG pictures through libjpeg. A stream that ends early is refused rather than shown half grey.
#include "platform/image/Decoders.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace vq::image {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    bool truncated;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// Warnings are silent; the one that says the data ran out marks the picture as unusable.
void OnMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && errors->base.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

// No C++ object lives in this frame between setjmp and longjmp: the rows go straight into `out`.
bool Decompress(jpeg_decompress_struct& info, ErrorManager& errors, Bytes data, Picture& out) {
    if (setjmp(errors.escape)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!PictureSizeAllowed(info.image_width, info.image_height)) return false;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    ShapePicture(out, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    JSAMPLE* row = static_cast<JSAMPLE*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 3));
    while (info.output_scanline < info.output_height) {
        std::size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1 || errors.truncated) return false;
        std::uint32_t* target = out.pixels.data() + y * info.output_width;
        for (std::size_t x = 0; x < info.output_width; ++x) {
            target[x] = 0xFF000000u | static_cast<std::uint32_t>(row[3 * x]) << 16 |
                        static_cast<std::uint32_t>(row[3 * x + 1]) << 8 | row[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&info);
    return !errors.truncated;
}

}  // namespace

bool DecodeJpeg(Bytes data, Picture& out) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    bool ok = Decompress(info, errors, data, out);
    jpeg_destroy_decompress(&info);
    out.hasAlpha = false;
    out.fileLayout = PixelLayout::A8R8G8B8;
    return ok;
}

}  // namespace vq::image
