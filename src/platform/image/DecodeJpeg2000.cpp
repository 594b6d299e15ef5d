// JPEG 2000 code streams and JP2 files through OpenJPEG. Only 3-component, unsigned, unsampled 8-bit
// sRGB pictures are taken (a bare code stream has no colour space and counts as sRGB); they decode
// opaque.
#include "platform/image/Decoders.h"

#include <algorithm>
#include <memory>

#include <openjpeg.h>

namespace vq::image {

namespace {

// The read position behind the three stream callbacks. Each of them keeps position within
// 0..data.size(), so the subtractions from the size cannot wrap.
struct MemoryReader {
    Bytes data;
    std::size_t position = 0;
};

// Gives fewer bytes than asked near the end, and (OPJ_SIZE_T)-1, OpenJPEG's end-of-stream value,
// once nothing is left.
OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    std::size_t left = reader->data.size() - reader->position;
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    std::size_t n = std::min<std::size_t>(count, left);
    std::copy_n(reader->data.data() + reader->position, n, static_cast<std::uint8_t*>(buffer));
    reader->position += n;
    return n;
}

// Moves either way, stops at the ends of the data and returns the distance really moved: from
// position 10, a skip of -25 returns -10.
OPJ_OFF_T Skip(OPJ_OFF_T count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    if (count < 0) {
        std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(-count), reader->position);
        reader->position -= back;
        return -static_cast<OPJ_OFF_T>(back);
    }
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), reader->data.size() - reader->position);
    reader->position += n;
    return static_cast<OPJ_OFF_T>(n);
}

// A position equal to the size is valid and means the end; a refused seek leaves the position
// unchanged.
OPJ_BOOL Seek(OPJ_OFF_T position, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    if (position < 0 || static_cast<std::uint64_t>(position) > reader->data.size()) return OPJ_FALSE;
    reader->position = static_cast<std::size_t>(position);
    return OPJ_TRUE;
}

struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// The component count is tested first, which is what makes comps[0] and the range of three valid
// to read. An unspecified colour space passes only for a bare code stream.
bool Acceptable(const opj_image_t& image, bool codeStream) {
    bool srgb = image.color_space == OPJ_CLRSPC_SRGB || (codeStream && image.color_space == OPJ_CLRSPC_UNSPECIFIED);
    if (image.numcomps != 3 || !srgb || image.comps[0].prec != 8) return false;
    return std::all_of(image.comps, image.comps + 3, [](const opj_image_comp_t& c) {
        return c.sgnd == 0 && c.dx == 1 && c.dy == 1;
    });
}

// The three components must be decoded and of one size; that size is the picture's.
bool CopyPixels(const opj_image_t& image, Picture& out) {
    const opj_image_comp_t* c = image.comps;
    for (int i = 0; i < 3; ++i) {
        if (c[i].data == nullptr || c[i].w != c[0].w || c[i].h != c[0].h) return false;
    }
    // The size is checked again here because it comes from the components, not from the image area
    // tested before decoding.
    if (!PictureSizeAllowed(c[0].w, c[0].h)) return false;
    ShapePicture(out, static_cast<int>(c[0].w), static_cast<int>(c[0].h));
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        // Samples are signed 32-bit integers; keeping the low byte stops a stray value from
        // spilling into the neighbouring channel.
        auto low = [&](int k) { return static_cast<std::uint32_t>(c[k].data[i]) & 0xFF; };
        out.pixels[i] = 0xFF000000u | low(0) << 16 | low(1) << 8 | low(2);
    }
    out.hasAlpha = false;
    out.fileLayout = PixelLayout::A8R8G8B8;
    return true;
}

}  // namespace

DecodeFailure DecodeJpeg2000(Bytes data, bool codeStream, Picture& out) {
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(codeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
    if (!codec) return DecodeFailure::Jpeg2000Unreadable;
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Strict mode makes OpenJPEG fail on a partial stream instead of returning a partly decoded
    // picture.
    if (!opj_setup_decoder(codec.get(), &parameters) || !opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE)) {
        return DecodeFailure::Jpeg2000Unreadable;
    }

    // Declared before the stream, so it outlives it: the stream holds a plain pointer to this
    // local.
    MemoryReader reader{data};
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream) return DecodeFailure::Jpeg2000Unreadable;
    opj_stream_set_read_function(stream.get(), Read);
    opj_stream_set_skip_function(stream.get(), Skip);
    opj_stream_set_seek_function(stream.get(), Seek);
    // The null argument is the free function: the reader is a local, and the library must not
    // release it.
    opj_stream_set_user_data(stream.get(), &reader, nullptr);
    opj_stream_set_user_data_length(stream.get(), data.size());

    // The image is handed to its owner before the result is tested, so one left by a failed header
    // read is released too.
    opj_image_t* raw = nullptr;
    bool headerRead = opj_read_header(stream.get(), codec.get(), &raw);
    std::unique_ptr<opj_image_t, ImageDeleter> image(raw);
    if (!headerRead || !image) return DecodeFailure::Jpeg2000Unreadable;
    // The declared area bounds the work the decoder will do; refuse absurd sizes before decoding.
    if (image->x1 <= image->x0 || image->y1 <= image->y0 ||
        !PictureSizeAllowed(image->x1 - image->x0, image->y1 - image->y0)) {
        // Empty or reversed areas end here as well; the corners are unsigned, so a reversed pair
        // would otherwise wrap to a huge difference.
        return DecodeFailure::Jpeg2000Unreadable;
    }
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get())) {
        return DecodeFailure::Jpeg2000Unreadable;
    }
    // Tested only after a full decode, so a damaged stream of an unsupported kind reports
    // Jpeg2000Unreadable.
    if (!Acceptable(*image, codeStream)) return DecodeFailure::Jpeg2000Unsupported;
    return CopyPixels(*image, out) ? DecodeFailure::None : DecodeFailure::Jpeg2000Unreadable;
}

}  // namespace vq::image
