#pragma once
// Tracker music (MOD, S3M, XM and IT modules) decoded to the device's frames. Only data that
// carries one of the four formats' signatures reaches the decoder; the rest is refused.
//
// Loading plays the module through once to learn its length (up to an hour).
//
// A module's place is its order (the index into its list of patterns) and row. Moves to a frame
// or to an order and row play the module from its start up to there without output, so that the
// notes struck before that place sound as they would have.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/PcmSource.h"

struct _ModPlugFile;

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
    // Plays from the start to the order and row; false for an order past the list.
    bool MoveTo(uint32_t order, uint32_t row);
    // The frame the next read starts at.
    uint64_t FramePosition() const { return at_; }
    // The order and row being played.
    uint32_t Order() const;
    uint32_t Row() const;

private:
    ModuleMusic(std::vector<uint8_t> bytes, ModuleHeader header, _ModPlugFile* file, uint64_t length);
    void Restart();
    size_t Skip(size_t frames);

    std::vector<uint8_t> bytes_;
    ModuleHeader header_;
    _ModPlugFile* file_;
    uint64_t length_;
    uint64_t at_ = 0;
    bool atStart_ = true;  // the decoder reports its place only once it has played from there
};

}  // namespace vq::audio
