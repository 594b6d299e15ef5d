#pragma once
// Tracker music (MOD, S3M, XM and IT modules) decoded to the device's frames. Only data that
// carries one of the four formats' signatures reaches the decoder; the rest is refused.
//
// A module's place is its order (the index into its list of patterns) and row. The decoder moves
// straight to an order and row or to a frame, and the notes struck before that place sound on.
// Its loudness, each channel's volume and each instrument's may be changed while it plays.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/PcmSource.h"

namespace vq::audio {

enum class ModuleKind { Mod, S3m, Xm, It };

struct ModuleHeader {
    ModuleKind kind;
    uint32_t orders;  // entries of the order list
};

// The kind and order count of module data; nothing when it is none of the four kinds.
std::optional<ModuleHeader> ReadModuleHeader(std::span<const uint8_t> data);

class ModuleMusic final : public FrameReader {
public:
    static constexpr uint32_t kAsWritten = 50;   // the amplification that plays the module as written
    static constexpr uint32_t kFullVolume = 100;  // the highest channel or instrument volume

    // nullptr when the data is not a module the decoder takes.
    static std::unique_ptr<ModuleMusic> FromMemory(std::span<const uint8_t> data);
    ~ModuleMusic() override;
    ModuleMusic(const ModuleMusic&) = delete;
    ModuleMusic& operator=(const ModuleMusic&) = delete;

    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;
    uint64_t Length() const override { return length_; }

    const ModuleHeader& Header() const { return header_; }
    uint32_t ChannelCount() const;
    uint32_t InstrumentCount() const;
    // Moves to the order and row; false for an order past the list.
    bool MoveTo(uint32_t order, uint32_t row);
    // The frame the next read starts at.
    uint64_t FramePosition() const { return at_; }
    // The order and row being played.
    uint32_t Order() const;
    uint32_t Row() const;

    // Loudness, 0 (silent) to 100: kAsWritten plays the module as written, each halving or doubling
    // of the level 6 dB quieter or louder.
    void SetAmplification(uint32_t level);
    // A channel's volume, 0 to 100 (as written); false for a channel the module lacks. The module's
    // own channel-volume commands set it again when they play.
    bool SetChannelVolume(uint32_t channel, uint32_t volume);
    // An instrument's volume (a sample's in modules without instruments): 0 silences it, any other
    // value plays it as written, the decoder having no finer control. False for one the module lacks.
    bool SetInstrumentVolume(uint32_t instrument, uint32_t volume);

private:
    struct Decoder;
    ModuleMusic(std::unique_ptr<Decoder> decoder, ModuleHeader header);
    // After a move the decoder's channels start from the module's own volumes.
    void ApplyChannelVolumes();
    // Moves the decoder to where it places a time given in frames; answers the frame it landed on.
    uint64_t MoveToTime(uint64_t frame);
    void Skip(uint64_t frames);

    std::unique_ptr<Decoder> decoder_;
    ModuleHeader header_;
    uint64_t length_;
    uint64_t at_ = 0;
    std::vector<double> writtenVolumes_;  // each channel's volume as the module starts it
    std::vector<uint32_t> channelVolumes_;
};

}  // namespace vq::audio
