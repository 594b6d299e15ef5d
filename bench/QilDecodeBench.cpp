// Decoding compressed-library pictures next to zlib's own inflate of the same records. The ratio
// printed at the end is inflate time / decode time (1.0 = decoding costs no more than inflating).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchTimes.h"
#include "engine/EngVorn3QILFile.h"
#include "lib/ImageLibraryWriter.h"

namespace {

using namespace vq::engine;
using namespace vq::tools;

constexpr int kPictures = 48;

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

void Decode(benchmark::State& state) {
    const Fixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int n = 0; n < kPictures; ++n) {
            auto picture = fixture.library.Decode(n, true);
            if (!picture) state.SkipWithError("picture did not decode");
            benchmark::DoNotOptimize(picture);
        }
    }
}

void ZlibInflate(benchmark::State& state) {
    const Fixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int n = 0; n < kPictures; ++n) {
            const std::vector<uint8_t>& record = fixture.records[n];
            std::vector<uint8_t> out(fixture.bitmapSizes[n]);
            uLongf size = out.size();
            if (uncompress(out.data(), &size, record.data() + 16, record.size() - 16) != Z_OK)
                state.SkipWithError("record did not inflate");
            benchmark::DoNotOptimize(out.data());
        }
    }
}

BENCHMARK(Decode)->Arg(1)->Arg(2);
BENCHMARK(ZlibInflate)->Arg(1)->Arg(2);

void PrintRatios(const vq::bench::TimesReporter& times) {
    for (const char* arg : {"1", "2"}) {
        double decode = times.Time(std::string("Decode/") + arg);
        double inflate = times.Time(std::string("ZlibInflate/") + arg);
        if (decode == 0 || inflate == 0) continue;
        std::printf("%s-bit pictures: inflate / decode = %.2f (target >= 1.0)\n", arg[0] == '1' ? "8" : "16",
                    inflate / decode);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vq::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
