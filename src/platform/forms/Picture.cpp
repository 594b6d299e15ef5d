#include "platform/forms/Picture.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace vq::forms {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr, int) {}  // warnings are not shown

// Everything that a failure must leave intact lives outside this frame: `out` and the decoder
// structures belong to the caller, so the jump back skips no destructor.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, const uint8_t* data, size_t size, Picture& out) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.out_color_space = JCS_EXT_BGRA;  // bytes B, G, R, A: 0xAARRGGBB on a little-endian machine
    if (size_t(info.image_width) * size_t(info.image_height) > kMaxPicturePixels) return false;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + size_t(info.output_scanline) * size_t(out.width));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out) {
    out = {};
    if (!data || size == 0) return false;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    const bool ok = Decode(info, errors, data, size, out);
    jpeg_destroy_decompress(&info);
    if (!ok) out = {};
    return ok;
}

}  // namespace vq::forms
