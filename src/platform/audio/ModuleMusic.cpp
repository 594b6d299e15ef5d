#include "platform/audio/ModuleMusic.h"

#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_ext.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/bytes/LittleEndian.h"

namespace vq::audio {

namespace {

constexpr size_t kMaxModuleBytes = 64u << 20;
constexpr size_t kSkipFrames = 256;  // the steps in which a move plays ahead to its frame
constexpr int32_t kSilentMillibel = -10000;  // -100 dB: below the last bit of 16-bit output

uint64_t SecondsToFrames(double seconds) { return uint64_t(std::llround(std::max(seconds, 0.0) * kDeviceRate)); }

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

// Whether the file holds the tables its header announces, and every record they point at: a file
// that announces more than it holds is damaged.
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

struct ModuleMusic::Decoder {
    openmpt_module_ext* ext = nullptr;
    openmpt_module* module = nullptr;
    openmpt_module_ext_interface_interactive interactive{};
    ~Decoder() {
        if (ext) openmpt_module_ext_destroy(ext);
    }
};

std::unique_ptr<ModuleMusic> ModuleMusic::FromMemory(std::span<const uint8_t> data) {
    std::optional<ModuleHeader> header = ReadModuleHeader(data);
    if (!header || data.size() > kMaxModuleBytes) return nullptr;
    // A move to a place plays on the notes struck before it; the end of the module is the end of its
    // frames (no fade after it).
    const openmpt_module_initial_ctl controls[] = {
        {"seek.sync_samples", "1"}, {"play.at_end", "stop"}, {nullptr, nullptr}};
    auto decoder = std::make_unique<Decoder>();
    decoder->ext = openmpt_module_ext_create_from_memory(data.data(), data.size(), openmpt_log_func_silent, nullptr,
                                                         openmpt_error_func_ignore, nullptr, nullptr, nullptr,
                                                         controls);
    if (!decoder->ext) return nullptr;
    decoder->module = openmpt_module_ext_get_module(decoder->ext);
    if (!openmpt_module_ext_get_interface(decoder->ext, LIBOPENMPT_EXT_C_INTERFACE_INTERACTIVE,
                                          &decoder->interactive, sizeof(decoder->interactive))) {
        return nullptr;
    }
    // Played through once (the voice loops); linear interpolation between the samples' points.
    openmpt_module_set_repeat_count(decoder->module, 0);
    openmpt_module_set_render_param(decoder->module, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    return std::unique_ptr<ModuleMusic>(new ModuleMusic(std::move(decoder), *header));
}

ModuleMusic::ModuleMusic(std::unique_ptr<Decoder> decoder, ModuleHeader header)
    : decoder_(std::move(decoder)),
      header_(header),
      length_(SecondsToFrames(openmpt_module_get_duration_seconds(decoder_->module))) {
    for (uint32_t n = 0; n < ChannelCount(); ++n)
        writtenVolumes_.push_back(decoder_->interactive.get_channel_volume(decoder_->ext, int32_t(n)));
    channelVolumes_.assign(writtenVolumes_.size(), kFullVolume);
}

ModuleMusic::~ModuleMusic() = default;

size_t ModuleMusic::Read(int16_t* out, size_t frames) {
    const size_t n = openmpt_module_read_interleaved_stereo(decoder_->module, int32_t(kDeviceRate), frames, out);
    at_ += n;
    return n;
}

// The decoder moves to the start of the first row at or after a time: it is asked for times ever
// further back until it lands at or before the frame, and the rest is played ahead.
bool ModuleMusic::Seek(uint64_t frame) {
    if (frame > length_) return false;
    uint64_t from = frame;
    at_ = MoveToTime(from);
    for (uint64_t back = kSkipFrames; at_ > frame && from > 0; back *= 2) {
        from -= std::min(from, back);
        at_ = MoveToTime(from);
    }
    ApplyChannelVolumes();
    Skip(frame - std::min(at_, frame));
    return true;
}

uint64_t ModuleMusic::MoveToTime(uint64_t frame) {
    return SecondsToFrames(openmpt_module_set_position_seconds(decoder_->module, double(frame) / kDeviceRate));
}

uint32_t ModuleMusic::ChannelCount() const {
    return uint32_t(std::max(openmpt_module_get_num_channels(decoder_->module), 0));
}

uint32_t ModuleMusic::InstrumentCount() const {
    return uint32_t(std::max({openmpt_module_get_num_instruments(decoder_->module),
                              openmpt_module_get_num_samples(decoder_->module), 0}));
}

bool ModuleMusic::MoveTo(uint32_t order, uint32_t row) {
    // A damaged header may announce more orders than the decoder keeps (it cuts a list at 128): past
    // the decoder's list nothing moves.
    if (order >= header_.orders || int64_t{order} >= openmpt_module_get_num_orders(decoder_->module)) return false;
    // An order the module never plays through has no time of its own: it counts as the end.
    at_ = std::min(
        SecondsToFrames(openmpt_module_set_position_order_row(decoder_->module, int32_t(order), int32_t(row))),
        length_);
    ApplyChannelVolumes();
    return true;
}

uint32_t ModuleMusic::Order() const {
    return uint32_t(std::max(openmpt_module_get_current_order(decoder_->module), 0));
}
uint32_t ModuleMusic::Row() const { return uint32_t(std::max(openmpt_module_get_current_row(decoder_->module), 0)); }

void ModuleMusic::SetAmplification(uint32_t level) {
    level = std::min(level, kFullVolume);
    const int32_t millibel =
        level ? int32_t(std::lround(2000.0 * std::log10(double(level) / kAsWritten))) : kSilentMillibel;
    openmpt_module_set_render_param(decoder_->module, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, millibel);
}

bool ModuleMusic::SetChannelVolume(uint32_t channel, uint32_t volume) {
    if (channel >= channelVolumes_.size()) return false;
    channelVolumes_[channel] = std::min(volume, kFullVolume);
    decoder_->interactive.set_channel_volume(decoder_->ext, int32_t(channel),
                                             writtenVolumes_[channel] * channelVolumes_[channel] / kFullVolume);
    return true;
}

bool ModuleMusic::SetInstrumentVolume(uint32_t instrument, uint32_t volume) {
    if (instrument >= InstrumentCount()) return false;
    return decoder_->interactive.set_instrument_mute_status(decoder_->ext, int32_t(instrument), volume == 0) != 0;
}

void ModuleMusic::ApplyChannelVolumes() {
    for (uint32_t n = 0; n < channelVolumes_.size(); ++n) {
        if (channelVolumes_[n] != kFullVolume) SetChannelVolume(n, channelVolumes_[n]);
    }
}

void ModuleMusic::Skip(uint64_t frames) {
    std::array<int16_t, kSkipFrames * 2> scratch;
    while (frames) {
        const size_t got = Read(scratch.data(), size_t(std::min<uint64_t>(frames, kSkipFrames)));
        if (!got) return;
        frames -= got;
    }
}

}  // namespace vq::audio
