// The texture stage and the blender over runs of pixels, against their per-channel formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/gpu/PixelPipe.h"

namespace vq::gpu {
namespace {

constexpr int kRun = 45;  // runs of four pixels and a remainder

// Pulls one 8-bit channel out of a packed pixel: shift 24 gives alpha, and 16, 8 and 0 give red,
// green and blue.
uint32_t Ch(uint32_t c, int shift) { return (c >> shift) & 0xFF; }
// Brings a product of two 0..255 values back to that scale, rounding to nearest, so 128 * 128 =
// 16384 becomes 64. The clamp matters for sums and scaled products: 200 * 255 + 100 * 255 comes to
// 300 and is held at 255.
uint32_t Round255(uint32_t x) { return std::min(255u, (x + 127) / 255); }

std::vector<uint32_t> RandomPixels(std::mt19937& rng) {
    std::vector<uint32_t> v(kRun);
    for (uint32_t& p : v) {
        p = rng();
        // The two draws are independent, so a pixel can be chosen by both; the clear mask runs
        // last and then wins.
        if (rng() % 5 == 0) p |= 0xFF000000;  // opaque and clear pixels are common
        if (rng() % 5 == 0) p &= 0x00FFFFFF;
    }
    return v;
}

// Gives the blend factor for one channel on a scale where 255 means one. The caller passes alpha
// through as a channel too, so there SrcColor and SrcAlpha give the same factor.
uint32_t Factor(BlendFactor f, uint32_t s, uint32_t sa, uint32_t d) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcColor: return s;
        case BlendFactor::InvSrcColor: return 255 - s;
        case BlendFactor::SrcAlpha: return sa;
        case BlendFactor::InvSrcAlpha: return 255 - sa;
        case BlendFactor::DestColor: return d;
        case BlendFactor::InvDestColor: return 255 - d;
    }
    return 0;
}

TEST(GpuPixelPipe, EveryBlendFactorPairFollowsTheFormula) {
    const BlendFactor factors[] = {BlendFactor::Zero,     BlendFactor::One,         BlendFactor::SrcColor,
                                   BlendFactor::InvSrcColor, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha,
                                   BlendFactor::DestColor, BlendFactor::InvDestColor};
    // The fixed seed repeats the same pixels on every run, so a failing pixel index can be
    // reproduced.
    std::mt19937 rng(3);
    for (BlendFactor sf : factors)
        for (BlendFactor df : factors) {
            RenderState state;
            state.alphaBlend = true;
            state.srcBlend = sf;
            state.destBlend = df;
            PixelPipe pipe(state);
            // The variables are initialised left to right, so before copies dst while it still
            // holds the background that Write will replace.
            std::vector<uint32_t> src = RandomPixels(rng), dst = RandomPixels(rng), before = dst;
            std::vector<uint8_t> pass(kRun);
            for (uint8_t& p : pass) p = rng() % 4 != 0;
            pipe.Write(src.data(), pass.data(), dst.data(), kRun);
            for (int i = 0; i < kRun; ++i) {
                // A pixel whose pass byte is zero must keep its old value, so the expectation
                // starts from the background.
                uint32_t expected = before[i];
                if (pass[i]) {
                    expected = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        uint32_t s = Ch(src[i], shift), d = Ch(before[i], shift), sa = src[i] >> 24;
                        // Both products are added before the single rounding. Products of 100 and
                        // 100 give 200, which rounds to 1, while rounding each one alone would
                        // give 0 + 0.
                        expected |= Round255(s * Factor(sf, s, sa, d) + d * Factor(df, s, sa, d)) << shift;
                    }
                }
                ASSERT_EQ(dst[i], expected) << int(sf) << "," << int(df) << " pixel " << i;
            }
        }
}

TEST(GpuPixelPipe, StageOperationsAndAlphaTest) {
    using Op = std::function<uint32_t(uint32_t, uint32_t)>;
    const Op modulate = [](uint32_t x, uint32_t y) { return Round255(x * y); };
    const struct {
        const char* name;
        StageOp color, alpha;
        Op colorFn, alphaFn;
    } cases[] = {
        {"modulate", StageOp::Modulate, StageOp::Modulate, modulate, modulate},
        {"modulate 2x", StageOp::Modulate2x, StageOp::Modulate,
         [](uint32_t x, uint32_t y) { return Round255(2 * x * y); }, modulate},
        {"modulate 4x", StageOp::Modulate4x, StageOp::Modulate,
         [](uint32_t x, uint32_t y) { return Round255(4 * x * y); }, modulate},
        {"add", StageOp::Add, StageOp::Modulate, [](uint32_t x, uint32_t y) { return std::min(255u, x + y); },
         modulate},
        {"select", StageOp::SelectArg2, StageOp::SelectArg1, [](uint32_t, uint32_t y) { return y; },
         [](uint32_t x, uint32_t) { return x; }},
    };
    std::mt19937 rng(5);
    for (const auto& c : cases) {
        RenderState state;
        state.colorOp = c.color;
        state.alphaOp = c.alpha;
        state.alphaArg2 = StageArg::Diffuse;
        state.alphaTest = true;
        // With a reference of 1 only a final alpha of 0 fails, which the check on pass below
        // spells out as alpha >= 1.
        state.alphaRef = 1;
        PixelPipe pipe(state);
        // Shade overwrites the texels it is given, so out starts as a copy and tex stays intact
        // for the expected values.
        std::vector<uint32_t> tex = RandomPixels(rng), dif = RandomPixels(rng), out = tex;
        uint8_t pass[kRun];
        pipe.Shade(out.data(), dif.data(), pass, kRun);
        for (int i = 0; i < kRun; ++i) {
            uint32_t expected = c.alphaFn(tex[i] >> 24, dif[i] >> 24) << 24;
            // Stops before shift 24 because alpha has its own operation and is already in the top
            // byte.
            for (int shift = 0; shift < 24; shift += 8) expected |= c.colorFn(Ch(tex[i], shift), Ch(dif[i], shift)) << shift;
            ASSERT_EQ(out[i], expected) << c.name << " pixel " << i;
            ASSERT_EQ(pass[i] != 0, (expected >> 24) >= 1) << c.name << " pixel " << i;
        }
    }
}

TEST(GpuPixelPipe, DotProductWithTheTextureFactor) {
    RenderState state;
    state.colorOp = StageOp::DotProduct3;
    state.colorArg2 = StageArg::Factor;
    // A byte b stands for (b - 127.5) / 127.5, so red 0xFF is 1 and 0x9B = 155 is about 0.22.
    state.textureFactor = 0xFFFF9B9B;
    PixelPipe pipe(state);
    // As signed vectors (0.51, -0.50, -0.75) · (1, 0.22, 0.22) = 0.24 of full scale, in every channel.
    uint32_t texel[3] = {0x80C04020, 0xFF808080, 0x00000000}, diffuse[3] = {};
    uint8_t pass[3];
    pipe.Shade(texel, diffuse, pass, 3);
    // 0.24 * 255 is about 60 = 0x3C. The alpha byte takes the result as well, replacing the
    // texel's 0x80.
    EXPECT_EQ(texel[0], 0x3C3C3C3Cu);
    EXPECT_EQ(texel[1], 0x01010101u);  // mid grey is almost the zero vector
    EXPECT_EQ(texel[2], 0u);           // negative products clamp at 0
}

}  // namespace
}  // namespace vq::gpu
