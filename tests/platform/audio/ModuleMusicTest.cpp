// Tracker modules: which data is taken, what it renders, moves to frames and to orders and rows, and
// the loudness and volumes set while it plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lib/ModuleFile.h"
#include "platform/audio/ModuleMusic.h"

using vq::audio::ModuleKind;
using vq::audio::ModuleMusic;
using vq::audio::ReadModuleHeader;

namespace {

constexpr uint64_t kRowFrames = 5292;  // 120 ms at 44100 Hz

// Bytes with a signature at an offset and a little-endian order count at another.
std::vector<uint8_t> Signed(size_t size, const std::string& signature, size_t at, size_t ordersAt, uint16_t orders) {
    std::vector<uint8_t> bytes(size, 0);
    std::memcpy(bytes.data() + at, signature.data(), signature.size());
    bytes[ordersAt] = uint8_t(orders);
    bytes[ordersAt + 1] = uint8_t(orders >> 8);
    return bytes;
}

// Renders to the end; answers the frames and the loudest sample.
std::pair<uint64_t, int> RenderAll(ModuleMusic& music) {
    std::vector<int16_t> out(2 * 1024);
    uint64_t frames = 0;
    int peak = 0;
    while (size_t n = music.Read(out.data(), 1024)) {
        frames += n;
        for (size_t i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(int(out[i])));
    }
    return {frames, peak};
}

// The loudest sample of the next frames.
int Peak(ModuleMusic& music, size_t frames) {
    std::vector<int16_t> out(2 * frames);
    const size_t n = music.Read(out.data(), frames);
    int peak = 0;
    for (size_t i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(int(out[i])));
    return peak;
}

// An IT header that also carries the S3M signature: the decoder would read it as the other kind.
std::vector<uint8_t> TwoSignatures() {
    std::vector<uint8_t> bytes = Signed(100, "IMPM", 0, 0x20, 4);
    std::memcpy(bytes.data() + 0x2C, "SCRM", 4);
    return bytes;
}

TEST(ModuleMusicTest, OnlyTheFourKindsAreTaken) {
    std::vector<uint8_t> mod = vq::tools::ModuleBytes({.orders = 3});
    std::vector<uint8_t> untagged = mod;
    std::memcpy(untagged.data() + 1080, "ABCD", 4);
    std::vector<uint8_t> noOrders = mod;
    noOrders[950] = 0;
    std::vector<uint8_t> eightChannels = mod;
    std::memcpy(eightChannels.data() + 1080, "8CHN", 4);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool taken;
        ModuleKind kind;
        uint32_t orders;
    } cases[] = {
        {"mod", mod, true, ModuleKind::Mod, 3},
        {"8CHN", eightChannels, true, ModuleKind::Mod, 3},
        {"xm", Signed(80, "Extended Module: ", 0, 64, 7), true, ModuleKind::Xm, 7},
        {"it", Signed(64, "IMPM", 0, 0x20, 9), true, ModuleKind::It, 9},
        {"s3m", Signed(100, "SCRM", 0x2C, 0x20, 4), true, ModuleKind::S3m, 4},
        // The decoder trusts the header's counts: an order list running past the data is refused.
        {"s3m orders past its end", Signed(99, "SCRM", 0x2C, 0x20, 4), false, {}, 0},
        {"two kinds' signatures", TwoSignatures(), false, {}, 0},
        {"mod without its tag", untagged, false, {}, 0},
        {"no orders", noOrders, false, {}, 0},
        {"cut before the tag", std::vector<uint8_t>(mod.begin(), mod.begin() + 1082), false, {}, 0},
        {"wave", std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, {}, 0},
        {"empty", {}, false, {}, 0},
    };
    for (const auto& c : cases) {
        auto header = ReadModuleHeader(c.bytes);
        ASSERT_EQ(header.has_value(), c.taken) << c.name;
        if (!header) {
            EXPECT_FALSE(ModuleMusic::FromMemory(c.bytes)) << c.name;
            continue;
        }
        EXPECT_EQ(header->kind, c.kind) << c.name;
        EXPECT_EQ(header->orders, c.orders) << c.name;
    }
}

TEST(ModuleMusicTest, AModuleRendersItsNotesToTheEnd) {
    auto music = ModuleMusic::FromMemory(vq::tools::ModuleBytes({.orders = 2, .rows = 4}));
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Header().orders, 2u);
    EXPECT_EQ(music->ChannelCount(), 4u);
    auto [frames, peak] = RenderAll(*music);
    EXPECT_NEAR(double(frames), double(music->Length()), 1024) << "to within a read";
    EXPECT_GE(frames, 8 * kRowFrames) << "two orders of four rows";
    EXPECT_LT(frames, 9 * kRowFrames);
    EXPECT_GT(peak, 1000);
    EXPECT_EQ(music->Read(nullptr, 0), 0u);
}

TEST(ModuleMusicTest, MovesToAFrameOrAnOrderAndRow) {
    auto music = ModuleMusic::FromMemory(vq::tools::ModuleBytes({.orders = 2, .rows = 4}));
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Order(), 0u);
    EXPECT_EQ(music->Row(), 0u);

    ASSERT_TRUE(music->MoveTo(1, 2));
    EXPECT_EQ(music->Order(), 1u);
    EXPECT_EQ(music->Row(), 2u);
    EXPECT_NEAR(double(music->FramePosition()), 6.0 * kRowFrames, 100);
    EXPECT_FALSE(music->MoveTo(2, 0)) << "past the order list";

    // A song length byte above the 128 orders a module holds: the decoder keeps its own list, and a
    // move past it answers that nothing moved.
    std::vector<uint8_t> damaged = vq::tools::ModuleBytes({.orders = 2, .rows = 4});
    damaged[950] = 200;
    auto overlong = ModuleMusic::FromMemory(damaged);
    ASSERT_TRUE(overlong);
    EXPECT_EQ(overlong->Header().orders, 200u);
    ASSERT_TRUE(overlong->MoveTo(1, 2));
    EXPECT_FALSE(overlong->MoveTo(150, 0));
    EXPECT_EQ(overlong->Order(), 1u);
    EXPECT_EQ(overlong->Row(), 2u);

    // Back to a frame before the current one, then on to one after it.
    ASSERT_TRUE(music->Seek(kRowFrames + 10));
    EXPECT_EQ(music->FramePosition(), kRowFrames + 10);
    EXPECT_EQ(music->Order(), 0u);
    EXPECT_EQ(music->Row(), 1u);
    ASSERT_TRUE(music->Seek(5 * kRowFrames + 10));
    EXPECT_EQ(music->Order(), 1u);
    EXPECT_EQ(music->Row(), 1u);
    EXPECT_FALSE(music->Seek(music->Length() + 1));

    ASSERT_TRUE(music->MoveTo(0, 0));
    EXPECT_EQ(music->FramePosition(), 0u);
    EXPECT_GE(RenderAll(*music).first, 8 * kRowFrames);

    // The note struck on an order's first row sounds on at a later row moved to.
    ASSERT_TRUE(music->MoveTo(1, 2));
    EXPECT_GT(Peak(*music, 1024), 1000);
}

TEST(ModuleMusicTest, AmplificationAndVolumesChangeWhatPlays) {
    // The module's one note plays on the first channel with the first sample.
    const std::vector<uint8_t> module = vq::tools::ModuleBytes({.orders = 2, .rows = 4});
    const struct {
        const char* name;
        std::function<bool(ModuleMusic&)> set;
        double share;  // of the peak as written
    } cases[] = {
        {"as written", [](ModuleMusic&) { return true; }, 1.0},
        {"amplification halved", [](ModuleMusic& m) { return m.SetAmplification(25), true; }, 0.5},
        {"amplification doubled", [](ModuleMusic& m) { return m.SetAmplification(100), true; }, 2.0},
        {"amplification 0", [](ModuleMusic& m) { return m.SetAmplification(0), true; }, 0.0},
        {"first channel at half", [](ModuleMusic& m) { return m.SetChannelVolume(0, 50); }, 0.5},
        {"first channel at 0", [](ModuleMusic& m) { return m.SetChannelVolume(0, 0); }, 0.0},
        {"second channel at 0", [](ModuleMusic& m) { return m.SetChannelVolume(1, 0); }, 1.0},
        {"first sample at 0", [](ModuleMusic& m) { return m.SetInstrumentVolume(0, 0); }, 0.0},
        {"first sample at half: as written", [](ModuleMusic& m) { return m.SetInstrumentVolume(0, 50); }, 1.0},
        {"second sample at 0", [](ModuleMusic& m) { return m.SetInstrumentVolume(1, 0); }, 1.0},
        // A channel's volume holds across moves, which start the channels afresh.
        {"first channel at 0, then a move",
         [](ModuleMusic& m) { return m.SetChannelVolume(0, 0) && m.MoveTo(1, 0); }, 0.0},
    };
    int written = 0;
    for (const auto& c : cases) {
        auto music = ModuleMusic::FromMemory(module);
        ASSERT_TRUE(music);
        ASSERT_TRUE(c.set(*music)) << c.name;
        const int peak = Peak(*music, 4096);
        if (!written) written = peak;
        EXPECT_NEAR(peak, c.share * written, 0.1 * written + 1) << c.name;
    }
    EXPECT_GT(written, 1000);

    auto music = ModuleMusic::FromMemory(module);
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->SetChannelVolume(music->ChannelCount(), 0));
    EXPECT_FALSE(music->SetInstrumentVolume(music->InstrumentCount(), 0));
}

TEST(ModuleMusicTest, ADamagedModuleIsRefusedOrPlaysOnlyWhatIsThere) {
    std::vector<uint8_t> mod = vq::tools::ModuleBytes();
    for (size_t cut : {size_t(1084), size_t(1200), mod.size() - 10}) {
        std::vector<uint8_t> part(mod.begin(), mod.begin() + ptrdiff_t(cut));
        auto music = ModuleMusic::FromMemory(part);
        if (music) RenderAll(*music);  // the sanitizer build checks that nothing reads past the data
    }
}

}  // namespace
