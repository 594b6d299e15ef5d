// Decoding compressed-library pictures side by side with inflating the same records alone, by zlib
// and by libdeflate. The counter ours/zlib is decodes per second over zlib inflates per second
// (target >= 1.2: decoding, pixel conversion included, beats zlib's bare inflate); ours/libdeflate
// shows what the pixel conversion costs on top of the inflate decoding uses.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <libdeflate.h>

#include <string>

#include "BenchSupport.h"
#include "engine/EngVorn3QILFile.h"
#include "lib/ImageLibraryWriter.h"

namespace {

using namespace vq::engine;
using namespace vq::tools;
using vq::bench::SideBySide;

constexpr int kPictures = 48;
constexpr size_t kRecordHeader = 16;  // the record's fields before its zlib stream

// Sprite-like pictures: a textured body on a transparent background.
FixturePicture Sprite(int number, const FixturePalette& palette) {
    FixturePicture picture{96 + 4 * (number % 5), 128, 0, 0, {}};
    const int cx = picture.width / 2, cy = picture.height / 2;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int dx = (x - cx) * 100 / cx, dy = (y - cy) * 100 / cy;
            bool inside = dx * dx + dy * dy < 90 * 90;
            int index = 1 + (x / 3 * 7 + y / 2 * 13 + (x * y + number) % 5) % 200;
            picture.argb.push_back(inside ? 0xFF000000u | palette[index] : 0);
        }
    }
    return picture;
}

struct Fixture {
    explicit Fixture(int bytesPerPixel) {
        const FixturePalette palette = DemoPalette();
        FixturePictures pictures;
        for (int i = 0; i < kPictures; ++i) pictures.push_back(Sprite(i, palette));
        LibraryFiles files = BuildCompressedLibrary(pictures, palette, {bytesPerPixel, false});
        for (int i = 0; i < kPictures; ++i) {
            std::vector<uint8_t> record =
                BuildCompressedRecord(*pictures[i], palette, {bytesPerPixel, false});
            records.push_back(std::move(record));
            bitmapSizes.push_back(((pictures[i]->width * bytesPerPixel + 3) & ~3) *
                                  pictures[i]->height);
        }
        std::unique_ptr<QilSource> index = QilSource::FromBytes(files.index);
        library.Open(QilKind::Compressed, QilSource::FromBytes(files.data), index.get(), nullptr);
    }
    ImageLibraryFile library;
    std::vector<std::vector<uint8_t>> records;
    std::vector<size_t> bitmapSizes;
};

const Fixture& FixtureOf(int bytesPerPixel) {
    static const Fixture eight(1), sixteen(2);
    return bytesPerPixel == 1 ? eight : sixteen;
}

// One decode of every picture; the units are pictures.
int DecodeAll(const Fixture& fixture) {
    for (int n = 0; n < kPictures; ++n) {
        auto picture = fixture.library.Decode(n, true);
        if (!picture) return 0;
        benchmark::DoNotOptimize(picture);
    }
    return kPictures;
}

// The same records inflated into bitmaps of the pictures' sizes, by zlib or by libdeflate.
int ZlibInflateAll(const Fixture& fixture) {
    for (int n = 0; n < kPictures; ++n) {
        const std::vector<uint8_t>& record = fixture.records[n];
        std::vector<uint8_t> out(fixture.bitmapSizes[n]);
        uLongf size = out.size();
        if (uncompress(out.data(), &size, record.data() + kRecordHeader, record.size() - kRecordHeader) != Z_OK)
            return 0;
        benchmark::DoNotOptimize(out.data());
    }
    return kPictures;
}

int LibdeflateInflateAll(const Fixture& fixture, libdeflate_decompressor* decompressor) {
    for (int n = 0; n < kPictures; ++n) {
        const std::vector<uint8_t>& record = fixture.records[n];
        std::vector<uint8_t> out(fixture.bitmapSizes[n]);
        size_t size = 0;
        if (libdeflate_zlib_decompress(decompressor, record.data() + kRecordHeader, record.size() - kRecordHeader,
                                       out.data(), out.size(), &size) != LIBDEFLATE_SUCCESS)
            return 0;
        benchmark::DoNotOptimize(out.data());
    }
    return kPictures;
}

// Decoding (inflate and pixel conversion) against zlib's inflate alone, timed side by side.
void DecodeVersusZlib(benchmark::State& state) {
    const Fixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
    const double ratio = SideBySide(state, "zlib", [&] { return DecodeAll(fixture); },
                                    [&] { return ZlibInflateAll(fixture); });
    if (ratio == 0) state.SkipWithError("a picture did not decode or inflate");
}

// The same against libdeflate's inflate, which decoding itself calls.
void DecodeVersusLibdeflate(benchmark::State& state) {
    const Fixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    const double ratio = SideBySide(state, "libdeflate", [&] { return DecodeAll(fixture); },
                                    [&] { return LibdeflateInflateAll(fixture, decompressor); });
    libdeflate_free_decompressor(decompressor);
    if (ratio == 0) state.SkipWithError("a picture did not decode or inflate");
}

BENCHMARK(DecodeVersusZlib)->ArgName("bytes per pixel")->Arg(1)->Arg(2);
BENCHMARK(DecodeVersusLibdeflate)->ArgName("bytes per pixel")->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
