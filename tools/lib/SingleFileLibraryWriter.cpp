// Single-file libraries: palette at 56, 8-bit records, then the index of {offset, length, 0}
// entries and the trailer {A, B, 0} with the index at A + B.
#include <algorithm>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/LibraryWriterParts.h"

namespace vq::tools {
namespace {

// Must equal the size of everything written before the first record, since the trailer is computed
// from it.
constexpr int32_t kFirstRecord = 56 + 1024;

// Runs of three or more equal bytes as (n, v); everything else as literal blocks (0, L, bytes).
void AppendRunLength(ByteWriter& out, const std::vector<uint8_t>& pixels) {
    size_t i = 0;
    std::vector<uint8_t> literal;
    // Writes the pending literal bytes in blocks of at most 255, because the length has one byte;
    // 600 bytes become blocks of 255, 255 and 90. With nothing pending it writes nothing.
    auto flushLiteral = [&] {
        for (size_t at = 0; at < literal.size(); at += 255) {
            size_t length = std::min<size_t>(255, literal.size() - at);
            out.U8(0);
            out.U8(static_cast<uint8_t>(length));
            out.Bytes({literal.data() + at, length});
        }
        literal.clear();
    };
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 255 && pixels[i + run] == pixels[i]) ++run;
        // A pair is left among the literals, since as a run it would take two bytes as well. The
        // pixels 5 5 5 7 8 become 3 5, then 0 2 7 8. A run count is never 0, which keeps it
        // distinct from the literal mark.
        if (run >= 3) {
            // Earlier literals must go out before the run to keep the pixel order.
            flushLiteral();
            out.U8(static_cast<uint8_t>(run));
            out.U8(pixels[i]);
            i += run;
        } else {
            literal.push_back(pixels[i++]);
        }
    }
    flushLiteral();
}

}  // namespace

LibraryFiles BuildSingleFileLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                                    const SingleFileOptions& options) {
    ByteWriter data;
    data.Zeros(56);
    data.Bytes(BuildColorTable(palette));
    struct Entry {
        int32_t offset = 0;
        int32_t length = 0;
    };
    std::vector<Entry> entries;
    for (const auto& picture : pictures) {
        if (!picture) {
            // A missing picture still takes an all-zero entry, so index positions match picture
            // numbers.
            entries.push_back({});
            continue;
        }
        size_t start = data.Size();
        data.U8(options.runLength ? 1 : 0);
        data.Zeros(3);
        data.I16(static_cast<int16_t>(picture->width));
        data.I16(static_cast<int16_t>(picture->height));
        data.I16(picture->offsetX);
        data.I16(picture->offsetY);
        std::vector<uint8_t> pixels = EncodePixels(*picture, palette, 1, RowOrder::TopDownTight);
        if (options.runLength)
            AppendRunLength(data, pixels);
        else
            data.Bytes(pixels);
        // The length covers the 12-byte record header as well as the pixels.
        entries.push_back({static_cast<int32_t>(start), static_cast<int32_t>(data.Size() - start)});
    }
    const int32_t indexStart = static_cast<int32_t>(data.Size());
    for (const Entry& entry : entries) {
        data.I32(entry.offset);
        data.I32(entry.length);
        data.I32(0);
    }
    // The two values add up to the index start, so a reader can find the index from the last 12
    // bytes. One uncompressed 4 by 4 picture takes 28 bytes, which gives 1080 and 28, with the
    // index at 1108.
    data.I32(kFirstRecord);
    data.I32(indexStart - kFirstRecord);
    data.I32(0);
    return {data.Take(), {}, {}};
}

}  // namespace vq::tools
