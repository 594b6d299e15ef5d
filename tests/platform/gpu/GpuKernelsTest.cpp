// The kernel sets (plain loops, SSE2, AVX2) against each other, and the device's one-to-one fast
// spans against its general pixel path, over random texels, colours, alphas and tests.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/gpu/PixelKernels.h"
#include "support/FakeHostWindow.h"

namespace vq::gpu {
namespace {

// The plain loops are missing here because they are the reference these sets are compared with.
constexpr KernelSet kVectorSets[] = {KernelSet::Sse2, KernelSet::Avx2};

// Puts back the set in use at the start.
class KernelSetScope {
public:
    // Runs on an early return from a failed ASSERT too, so a failure cannot leave its set selected
    // for later tests.
    ~KernelSetScope() { SelectKernelSet(before_); }

private:
    // Read when the scope is constructed, so the scope has to be declared before the first
    // SelectKernelSet call.
    KernelSet before_ = SelectedKernelSet();
};

// Pixels whose alphas come in runs of eight that are all 0, all 255, all passing or failing a test
// at 128, or anything, so that every shortcut for a whole group is taken and missed.
std::vector<uint32_t> RandomPixels(std::mt19937& rng, int count) {
    std::vector<uint32_t> v(static_cast<size_t>(count));
    uint32_t kind = 0;
    for (int i = 0; i < count; ++i) {
        // A new kind is drawn at each multiple of eight, so a run fills one group of eight or two
        // groups of four. Kind 2 gives alphas 128 to 255 and kind 3 gives 0 to 127, the two sides
        // of a test at 128.
        if (i % 8 == 0) kind = rng() % 5;
        uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 128 + rng() % 128 : kind == 3 ? rng() % 128 : rng() & 0xFF;
        v[size_t(i)] = a << 24 | (rng() & 0xFFFFFF);
    }
    return v;
}

TEST(GpuKernels, EveryVectorSetGivesWhatThePlainLoopsGive) {
    KernelSetScope scope;
    // The comma selects the plain set first and then takes its table. The reference is used after
    // other sets are selected, so the table it names must not change with the selection.
    const PixelKernels& plain = (SelectKernelSet(KernelSet::Plain), Kernels());
    std::mt19937 rng(2024);
    // 203 is 25 groups of eight and 3 more, or 50 groups of four and 3 more, so both widths have
    // to finish pixel by pixel.
    constexpr int kCount = 203;  // whole groups of four and eight, and a remainder
    int tried = 0;
    for (KernelSet set : kVectorSets) {
        if (!SelectKernelSet(set)) continue;  // this processor lacks it
        ++tried;
        const PixelKernels& k = Kernels();
        for (int round = 0; round < 40; ++round) {
            const std::vector<uint32_t> src = RandomPixels(rng, kCount), other = RandomPixels(rng, kCount),
                                        dst = RandomPixels(rng, kCount);
            std::vector<uint8_t> pass(kCount);
            // Groups of eight take turns: all rejected, all passed, then mixed at random.
            for (int i = 0; i < kCount; ++i) pass[size_t(i)] = (i / 8) % 3 == 0 ? 0 : (i / 8) % 3 == 1 ? 1 : rng() % 2;
            // A ref of 128 falls on the border used by RandomPixels, so whole groups pass or fail
            // together as well as mixed ones.
            const uint32_t fill = round % 4 == 0 ? 0xFF000000u : 0, ref = round % 3 == 0 ? 0 : round % 3 == 1 ? 1 : 128;
            // White, opaque and any colours.
            const uint32_t color = round % 5 == 0 ? 0xFFFFFFFFu : round % 5 == 1 ? rng() | 0xFF000000u : rng();
            // Both runs start from the same dst, since a kernel may read the pixels it writes or
            // leave some alone. The ASSERT returns only from this lambda, so after a mismatch the
            // remaining kernels are still compared.
            auto check = [&](const char* what, auto run) {
                std::vector<uint32_t> want = dst, got = dst;
                run(plain, want.data());
                run(k, got.data());
                ASSERT_EQ(got, want) << what << " set " << int(set) << " round " << round;
            };
            check("fill", [&](const PixelKernels& x, uint32_t* out) { x.fillSpan(out, kCount, color); });
            check("copy", [&](const PixelKernels& x, uint32_t* out) { x.copySpan(src.data(), out, kCount, fill, ref); });
            check("over",
                  [&](const PixelKernels& x, uint32_t* out) { x.alphaOverSpan(src.data(), out, kCount, fill, ref); });
            for (int op = 0; op < kChannelOps; ++op)
                for (int blend = 0; blend < kSpanBlends; ++blend)
                    check("stage and blend", [&](const PixelKernels& x, uint32_t* out) {
                        x.stageBlendSpan[op][blend](src.data(), out, kCount, fill, color, ref);
                    });
            for (int op = 0; op < kChannelOps; ++op)
                for (int alphaOp = 0; alphaOp < kChannelOps; ++alphaOp)
                    check("channel op", [&](const PixelKernels& x, uint32_t* out) {
                        x.channelOp[op][alphaOp](src.data(), other.data(), out, kCount);
                    });
            // The alpha test writes one byte per pixel, not pixels, so it cannot go through check.
            // The bytes themselves must agree, not just whether they are zero.
            std::vector<uint8_t> plainPass(kCount), gotPass(kCount);
            plain.alphaPass(src.data(), plainPass.data(), kCount, ref);
            k.alphaPass(src.data(), gotPass.data(), kCount, ref);
            ASSERT_EQ(gotPass, plainPass) << "alpha test set " << int(set) << " round " << round;
            // The blends take the prepared pass bytes, not the alpha test's output, so a fault in
            // one kernel does not show up in the other.
            for (int s = 0; s < kBlendFactors; ++s)
                for (int d = 0; d < kBlendFactors; ++d)
                    check("blend", [&](const PixelKernels& x, uint32_t* out) {
                        x.blend[s][d](src.data(), pass.data(), out, kCount);
                    });
        }
    }
    // Without this, a processor that lacks both sets would pass having compared nothing.
    EXPECT_GT(tried, 0) << "no vector set on this processor";
}

TEST(GpuKernels, TexturesKnowWhenTheirAlphaIsOnlyClearOrOpaque) {
    auto t = Texture::Create(4, 2, Format::A8R8G8B8);
    // A new texture is all zeros, so every alpha counts as clear.
    EXPECT_TRUE(t->BinaryAlpha());
    auto* p = reinterpret_cast<uint32_t*>(t->Lock(0, 0, 0, 0, false));
    EXPECT_FALSE(t->BinaryAlpha()) << "unknown while locked for writing";
    p[3] = 0xFF123456;
    t->Unlock();
    EXPECT_TRUE(t->BinaryAlpha());
    p = reinterpret_cast<uint32_t*>(t->Lock(0, 0, 0, 0, false));
    // 0xFE is one step below opaque; a single such texel among the eight is enough to change the
    // answer.
    p[5] = 0xFE123456;
    t->Unlock();
    EXPECT_FALSE(t->BinaryAlpha());
    auto opaque = Texture::Create(4, 2, Format::X8R8G8B8);
    p = reinterpret_cast<uint32_t*>(opaque->Lock(0, 0, 0, 0, false));
    p[1] = 0x80123456;  // stored alpha is not read
    opaque->Unlock();
    EXPECT_TRUE(opaque->BinaryAlpha());
    ASSERT_TRUE(opaque->RenderPixels());
    EXPECT_FALSE(opaque->BinaryAlpha()) << "a render target may be drawn into at any time";
}

// A picture drawn one to one takes the fast spans; the same picture with texture and diffuse swapped
// in the stage gives the same result pixel by pixel through the general path, for every stage
// operation and blend the fast spans take.
TEST(GpuKernels, FastSpansMatchTheGeneralPathInEverySet) {
    KernelSetScope scope;
    constexpr int kW = 45, kH = 24;  // an odd width: spans end outside a whole group
    test::FakeHostWindow window;
    PresentParams params;
    params.width = kW;
    params.height = kH;
    params.format = Format::X8R8G8B8;
    params.window = &window;
    auto device = Device::Create(params);
    ASSERT_TRUE(device);
    // Flips y and shifts by half a pixel, so that corners at whole numbers cover whole pixels: y =
    // 0 becomes 24.5 at the top and y = 24 becomes 0.5 at the bottom.
    device->SetProjection(Matrix::Scaling(1, -1, 1) * Matrix::Translation(-0.5f, float(kH) + 0.5f, 0) *
                          Matrix::OrthoOffCenterLH(0, float(kW), 0, float(kH), 0, 1));
    std::mt19937 rng(7);
    const std::vector<uint32_t> dest = RandomPixels(rng, kW * kH);
    std::vector<uint32_t> mixed = RandomPixels(rng, kW * kH), binary = mixed;
    // Alpha 127 becomes 0 and 128 becomes 255, with the colour bits kept. The two pictures differ
    // only in alpha, and this one meets the BinaryAlpha condition.
    for (uint32_t& t : binary) t = (t >> 24) < 128 ? t & 0x00FFFFFF : t | 0xFF000000;
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};
    struct Blend {
        bool on;
        BlendFactor src, dest;
    };
    const Blend blends[] = {{false, BlendFactor::One, BlendFactor::Zero},
                            {true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
                            {true, BlendFactor::SrcAlpha, BlendFactor::One},
                            {true, BlendFactor::One, BlendFactor::InvSrcColor}};

    // The plain set takes part here, because its fast spans must match the general path as well.
    for (KernelSet set : {KernelSet::Plain, KernelSet::Sse2, KernelSet::Avx2}) {
        if (!SelectKernelSet(set)) continue;
        for (const std::vector<uint32_t>* texels : {&mixed, &binary}) {
            auto tex = Texture::Create(kW, kH, Format::A8R8G8B8);
            auto* bits = reinterpret_cast<uint32_t*>(tex->Lock(0, 0, 0, 0, false));
            std::copy(texels->begin(), texels->end(), bits);
            tex->Unlock();
            // The device is given a bare pointer, so tex has to outlive the draws below.
            device->SetTexture(tex.get());
            // The loops make 4 * 4 * 3 * 2 * 3 = 288 settings for each texture and set, and each
            // is drawn twice.
            for (StageOp colorOp : {StageOp::Modulate, StageOp::Modulate2x, StageOp::Modulate4x, StageOp::Add})
                for (const Blend& blend : blends)
                    for (uint32_t color : {0xFFFFFFFFu, 0xFFC08040u, 0x80FF20A0u})
                        for (StageOp alphaOp : {StageOp::SelectArg1, StageOp::Modulate})
                            for (int ref : {0, 1, 200}) {
                                const float w = kW, h = kH;
                                const Vertex q[4] = {{0, 0, 0, color, 0, 0},
                                                     {w, 0, 0, color, 1, 0},
                                                     {w, h, 0, color, 1, 1},
                                                     {0, h, 0, color, 0, 1}};
                                RenderState& s = device->State();
                                s.alphaBlend = blend.on;
                                s.srcBlend = blend.src;
                                s.destBlend = blend.dest;
                                // A ref of 0 stands for the test being off; 1 rejects only clear
                                // pixels and 200 rejects many more.
                                s.alphaTest = ref > 0;
                                s.alphaRef = uint8_t(ref);
                                s.colorOp = colorOp;
                                std::vector<uint32_t> frames[2];
                                for (int general = 0; general < 2; ++general) {
                                    s.colorArg1 = s.alphaArg1 = general ? StageArg::Diffuse : StageArg::Texture;
                                    s.colorArg2 = s.alphaArg2 = general ? StageArg::Texture : StageArg::Diffuse;
                                    // Modulating and adding give the same result with their
                                    // arguments swapped, but selecting does not. With the texture
                                    // now second, SelectArg2 is what still picks the texture's
                                    // alpha.
                                    s.alphaOp = general && alphaOp == StageOp::SelectArg1 ? StageOp::SelectArg2 : alphaOp;
                                    // Blending reads the target and rejected pixels keep it, so
                                    // both draws must start from the same picture. This and the
                                    // copy below treat the back buffer as kW * kH pixels with no
                                    // gap between rows.
                                    std::copy(dest.begin(), dest.end(), device->BackBuffer());
                                    device->DrawIndexed(q, 4, kIndices, 2);
                                    frames[general].assign(device->BackBuffer(), device->BackBuffer() + kW * kH);
                                }
                                ASSERT_EQ(frames[0], frames[1])
                                    << "set " << int(set) << " binary " << (texels == &binary) << " colour op "
                                    << int(colorOp) << " blend " << int(blend.src) << "/" << int(blend.dest)
                                    << " colour " << std::hex << color << std::dec << " alpha op " << int(alphaOp)
                                    << " ref " << ref;
                            }
            device->State() = RenderState{};
        }
    }
}

}  // namespace
}  // namespace vq::gpu
