#include "platform/audio/ModuleMusic.h"

#include <libmodplug/modplug.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/bytes/LittleEndian.h"

namespace vq::audio {

namespace {

constexpr size_t kMaxModuleBytes = 64u << 20;
constexpr size_t kSkipFrames = 64;  // the steps in which a move plays ahead: about 1.5 ms
constexpr uint32_t kFrameBytes = 4;
constexpr uint64_t kMaxFrames = uint64_t(kDeviceRate) * 3600;  // an hour: no module plays longer

// The decoder's own length is in whole seconds; playing the module through once, on a decoder of
// its own, gives it to within one read (the last read is filled to its end).
uint64_t PlayedLength(const std::vector<uint8_t>& bytes) {
    _ModPlugFile* file = ModPlug_Load(bytes.data(), int(bytes.size()));
    if (!file) return 0;
    std::array<int16_t, 2 * 256> scratch;
    uint64_t frames = 0;
    while (frames < kMaxFrames) {
        const int got = ModPlug_Read(file, scratch.data(), int(scratch.size() * sizeof(int16_t)));
        if (got <= 0) break;
        frames += uint64_t(got) / kFrameBytes;
    }
    ModPlug_Unload(file);
    return frames;
}

// Where each kind keeps its signature and the size of its order list.
struct KindLayout {
    ModuleKind kind;
    std::string_view signature;
    size_t signatureAt;
    size_t ordersAt;
    bool ordersIsByte;
};
constexpr std::array<KindLayout, 4> kLayouts{{
    {ModuleKind::Xm, "Extended Module: ", 0, 64, false},
    {ModuleKind::It, "IMPM", 0, 0x20, false},
    {ModuleKind::S3m, "SCRM", 0x2C, 0x20, false},
    {ModuleKind::Mod, "", 1080, 950, true},  // signature: one of the four-byte tags below
}};

// The tags of 31-sample modules: "M.K.", "M!K!", "FLT4", "FLT8", "nCHN" and "nnCH".
bool ModTag(std::string_view tag) {
    if (tag == "M.K." || tag == "M!K!" || tag == "FLT4" || tag == "FLT8") return true;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return (digit(tag[0]) && tag.substr(1) == "CHN") || (digit(tag[0]) && digit(tag[1]) && tag.substr(2) == "CH");
}

bool Matches(std::span<const uint8_t> data, const KindLayout& layout) {
    const size_t length = layout.signature.empty() ? 4 : layout.signature.size();
    if (data.size() < layout.signatureAt + length || data.size() < layout.ordersAt + 2) return false;
    std::string_view found(reinterpret_cast<const char*>(data.data()) + layout.signatureAt, length);
    return layout.signature.empty() ? ModTag(found) : found == layout.signature;
}

// Whether the file holds the tables its header announces, and every record they point at: the decoder
// trusts these counts and offsets and reads past the data when a file lies about them.
bool S3mTablesFit(std::span<const uint8_t> data) {
    constexpr size_t kHeader = 0x60, kInstrument = 0x50;
    bytes::ByteReader reader(data);
    const size_t orders = reader.U16(0x20), instruments = reader.U16(0x22), patterns = reader.U16(0x24);
    if (orders > 256 || instruments > 99 || patterns > 256) return false;
    const size_t tables = kHeader + orders + 2 * (instruments + patterns);
    if (tables > data.size()) return false;
    for (size_t i = 0; i < instruments + patterns; ++i) {
        const size_t at = size_t(reader.U16(kHeader + orders + 2 * i)) * 16;
        const size_t need = i < instruments ? kInstrument : 2;
        if (at == 0 && i >= instruments) continue;  // an empty pattern
        if (at < tables || at + need > data.size()) return false;
        if (i < instruments) {
            // The instrument's sample data: a 24-bit paragraph pointer and a length.
            const size_t sample = (size_t(reader.U8(at + 0x0D)) << 16 | reader.U16(at + 0x0E)) * 16;
            const size_t length = reader.U32(at + 0x10);
            if (reader.U8(at) == 1 && length != 0 && (sample > data.size() || length > data.size() - sample))
                return false;
        }
    }
    return true;
}

bool TablesFit(ModuleKind kind, std::span<const uint8_t> data) {
    return kind != ModuleKind::S3m || S3mTablesFit(data);
}

// The decoder's output: the device's frames, played through once (the voice loops).
void UseDeviceSettings() {
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mFlags = MODPLUG_ENABLE_OVERSAMPLING;
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = int(kDeviceRate);
    settings.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
    settings.mLoopCount = 0;
    ModPlug_SetSettings(&settings);
}

}  // namespace

std::optional<ModuleHeader> ReadModuleHeader(std::span<const uint8_t> data) {
    // The decoder picks the kind by its own order of tests: data that carries two kinds' signatures
    // is refused, so the kind checked here is the kind decoded.
    const KindLayout* found = nullptr;
    for (const KindLayout& layout : kLayouts) {
        if (!Matches(data, layout)) continue;
        if (found) return std::nullopt;
        found = &layout;
    }
    if (!found) return std::nullopt;
    bytes::ByteReader reader(data);
    uint32_t orders = found->ordersIsByte ? reader.U8(found->ordersAt) : reader.U16(found->ordersAt);
    if (orders == 0 || !TablesFit(found->kind, data)) return std::nullopt;
    return ModuleHeader{found->kind, orders};
}

std::unique_ptr<ModuleMusic> ModuleMusic::FromMemory(std::span<const uint8_t> data) {
    std::optional<ModuleHeader> header = ReadModuleHeader(data);
    if (!header || data.size() > kMaxModuleBytes) return nullptr;
    std::vector<uint8_t> bytes(data.begin(), data.end());
    UseDeviceSettings();
    _ModPlugFile* file = ModPlug_Load(bytes.data(), int(bytes.size()));
    if (!file) return nullptr;
    const uint64_t length = PlayedLength(bytes);
    return std::unique_ptr<ModuleMusic>(new ModuleMusic(std::move(bytes), *header, file, length));
}

ModuleMusic::ModuleMusic(std::vector<uint8_t> bytes, ModuleHeader header, _ModPlugFile* file, uint64_t length)
    : bytes_(std::move(bytes)), header_(header), file_(file), length_(length) {}

ModuleMusic::~ModuleMusic() { ModPlug_Unload(file_); }

size_t ModuleMusic::Read(int16_t* out, size_t frames) {
    const size_t bytes = std::min<size_t>(frames, INT_MAX / kFrameBytes) * kFrameBytes;
    const int got = ModPlug_Read(file_, out, int(bytes));
    const size_t n = got > 0 ? size_t(got) / kFrameBytes : 0;
    at_ += n;
    if (n) atStart_ = false;
    return n;
}

bool ModuleMusic::Seek(uint64_t frame) {
    if (frame > length_) return false;
    if (frame < at_) Restart();
    while (at_ < frame && Skip(size_t(std::min<uint64_t>(frame - at_, kSkipFrames)))) {
    }
    return true;
}

uint32_t ModuleMusic::ChannelCount() const { return ModPlug_NumChannels(file_); }

uint32_t ModuleMusic::InstrumentCount() const {
    return std::max(ModPlug_NumInstruments(file_), ModPlug_NumSamples(file_));
}

bool ModuleMusic::MoveTo(uint32_t order, uint32_t row) {
    if (order >= header_.orders) return false;
    Restart();
    auto reached = [&] { return Order() > order || (Order() == order && Row() >= row); };
    // Never further than the length: a module that plays on past it is not followed.
    while (!reached() && at_ < length_ && Skip(kSkipFrames)) {
    }
    return true;
}

uint32_t ModuleMusic::Order() const { return atStart_ ? 0 : uint32_t(std::max(ModPlug_GetCurrentOrder(file_), 0)); }
uint32_t ModuleMusic::Row() const { return atStart_ ? 0 : uint32_t(std::max(ModPlug_GetCurrentRow(file_), 0)); }

void ModuleMusic::Restart() {
    ModPlug_Seek(file_, 0);
    at_ = 0;
    atStart_ = true;
}

size_t ModuleMusic::Skip(size_t frames) {
    std::array<int16_t, kSkipFrames * 2> scratch;
    return Read(scratch.data(), std::min(frames, kSkipFrames));
}

}  // namespace vq::audio
