// Sound objects over the run-time sound library: effects (samples), tracker music, streams and the
// channels they play on. Every operation first checks that the library is loaded, so objects made
// while it was loaded do nothing once it is gone.
#include <algorithm>
#include <cmath>

#include "engine/EngImpl.h"

namespace vq::engine {

namespace {

constexpr uint32_t kSampleOverPos = 0x10000;
constexpr uint32_t kStreamDecode = 0x200000;
constexpr uint32_t kMusicFlags = 0x420200;
constexpr uint32_t kFlagLoop = 4;
constexpr uint32_t kFlag8Bits = 1;
constexpr uint32_t kActivePlaying = 1;
// Values that leave an attribute as it is. Pan needs one of its own, because it runs from -100 to
// 100 and -1 is a real position just left of centre.
constexpr int kKeep = -1, kKeepPan = -101;
// The last two are bases to which a number is added: channel 3 is attribute 259, instrument 3 is
// 515. A channel number of 256 or more would land among the instruments.
constexpr uint32_t kAttrAmplification = 0, kAttrChannelVolume = 256, kAttrInstrumentVolume = 512;
constexpr uint32_t kMaxEffectPlaybacks = 4;

// The loaded library's functions, or nullptr.
const auto* Bass() {
    // Looked up again for each operation instead of being stored in the objects, so a pointer from
    // here should not be kept beyond the call that asked for it.
    TEngImpl* engine = TEngImpl::Instance();
    return engine ? engine->BassFunctions() : nullptr;
}

// Sets or clears the loop bit and passes the other flags through: 0x10001 with loop becomes
// 0x10005, and 0x10005 without it becomes 0x10001.
uint32_t WithLoop(uint32_t flags, bool loop) { return loop ? flags | kFlagLoop : flags & ~kFlagLoop; }

// The operations every channel has, on a handle; Is are the interfaces of the object.
template <class... Is>
class TChannelOf : public TInterfacedObject<Is...> {
public:
    // The handle is not freed at this level. TMusic and TStream free theirs, each with its own
    // library call, while a TChannel only refers to a channel of a sample.
    explicit TChannelOf(uint32_t handle) : handle_(handle) {}

    uint32_t Handle() override { return handle_; }
    void SetPan(int32_t pan) override {
        if (auto* b = Bass()) b->BASS_ChannelSetAttributes(handle_, kKeep, kKeep, pan);
    }
    void SetVolume(int32_t volume) override {
        if (auto* b = Bass()) b->BASS_ChannelSetAttributes(handle_, kKeep, volume, kKeepPan);
    }
    void SetPitch(float pitch) override {
        BassChannelInfo info{};
        // The reported frequency is the channel's default rate, not the current one, so pitches do
        // not build up: at 44100 Hz, 1.5 gives 66150 however often it is set.
        if (auto* b = Bass(); b && b->BASS_ChannelGetInfo(handle_, &info))
            b->BASS_ChannelSetAttributes(handle_, int(std::lround(info.freq * pitch)), kKeep, kKeepPan);
    }
    void Pause() override {
        if (auto* b = Bass()) b->BASS_ChannelPause(handle_);
    }
    void Resume() override {
        // The 0 means no restart, so playback goes on from where it was paused.
        if (auto* b = Bass()) b->BASS_ChannelPlay(handle_, 0);
    }
    void Stop() override {
        if (auto* b = Bass()) b->BASS_ChannelStop(handle_);
    }
    bool Playing() override {
        auto* b = Bass();
        // Only the playing state counts; a paused or stalled channel is still active for the
        // library but gives false here.
        return b && b->BASS_ChannelIsActive(handle_) == kActivePlaying;
    }
    bool Sliding() override {
        auto* b = Bass();
        return b && b->BASS_ChannelIsSliding(handle_);
    }
    float LengthSeconds() override {
        auto* b = Bass();
        // The library measures in bytes of decoded sound and converts with the channel's own
        // format; for 16-bit stereo at 44100 Hz, 176400 bytes make one second. Without the library
        // the answer is -1, which is no possible length.
        return b ? b->BASS_ChannelBytes2Seconds(handle_, b->BASS_ChannelGetLength(handle_)) : -1;
    }
    float PosSeconds() override {
        auto* b = Bass();
        return b ? b->BASS_ChannelBytes2Seconds(handle_, b->BASS_ChannelGetPosition(handle_)) : -1;
    }
    void Seek(float seconds) override {
        if (auto* b = Bass()) b->BASS_ChannelSetPosition(handle_, b->BASS_ChannelSeconds2Bytes(handle_, seconds));
    }
    void SlideTo(float seconds, int32_t volume, int32_t pan, float pitch) override {
        auto* b = Bass();
        if (!b) return;
        int freq = kKeep;
        BassChannelInfo info{};
        // A pitch of -1 keeps the frequency, and so does a failed query, because freq then still
        // holds kKeep. Volume and pan go through untouched, so a caller keeps them with -1 and
        // -101.
        if (pitch != -1 && b->BASS_ChannelGetInfo(handle_, &info)) freq = int(std::lround(info.freq * pitch));
        // The slide time is given in whole milliseconds: 0.25 seconds becomes 250.
        b->BASS_ChannelSlideAttributes(handle_, freq, volume, pan, uint32_t(std::lround(seconds * 1000)));
    }

protected:
    ~TChannelOf() override = default;
    // Frequency, volume and pan, and the loop flag, ahead of a start.
    void Prepare(int freq, int32_t volume, int32_t pan, uint32_t flags, bool loop) {
        // Not checked for null: a caller must already have found the library loaded, as both Start
        // methods do before they come here.
        auto* b = Bass();
        b->BASS_ChannelSetAttributes(handle_, freq, volume, pan);
        // The flags passed in should be the channel's current ones, so that only the loop bit
        // changes.
        b->BASS_ChannelSetFlags(handle_, WithLoop(flags, loop));
    }

    uint32_t handle_;
};

// The one channel class whose handle can change after construction, which TEffect uses to move it
// from one playback to the next.
class TChannel final : public TChannelOf<IInternalChannel> {
public:
    using TChannelOf::TChannelOf;
    void SetHandle(uint32_t handle) override { handle_ = handle; }

private:
    ~TChannel() override { handle_ = 0; }
};

class TEffect final : public TInterfacedObject<IEffect> {
public:
    // The channel object exists from the beginning but has handle 0 until the first start.
    explicit TEffect(uint32_t sample) : sample_(sample), channel_(new TChannel(0)) {}

    uint32_t Handle() override { return sample_; }
    Ref<IChannel> Start() override { return Play(false, 0, 0, 0, false); }
    Ref<IChannel> StartEx(int32_t volume, int32_t pan, float pitch, bool loop) override {
        return Play(true, volume, pan, pitch, loop);
    }

private:
    ~TEffect() override {
        // A sample of 0 is possible, since Effect_FromMemory also wraps the result of a failed
        // load; there is nothing to free then.
        if (auto* b = Bass(); b && sample_) b->BASS_SampleFree(sample_);
    }

    // Every start takes a channel of the sample and points the one channel object at it.
    Ref<IChannel> Play(bool withSettings, int32_t volume, int32_t pan, float pitch, bool loop) {
        auto* b = Bass();
        if (!b) return nullptr;
        // The 0 lets the library reuse a channel that is still sounding once the sample's
        // playbacks are all taken, so a new start can cut off an older one.
        uint32_t handle = b->BASS_SampleGetChannel(sample_, 0);
        // A channel returned by an earlier start is this same object, so from here on it controls
        // the new playback. The older sound plays on but can no longer be reached through it.
        channel_->SetHandle(handle);
        if (withSettings) {
            BassSampleInfo info{};
            b->BASS_SampleGetInfo(sample_, &info);
            // Set before the channel plays, so that the sound is right from its first moment. The
            // pitch is a plain factor on the sample's own rate: 22050 Hz with 2 gives 44100.
            b->BASS_ChannelSetAttributes(handle, int(std::lround(info.freq * pitch)), volume, pan);
            b->BASS_ChannelSetFlags(handle, WithLoop(info.flags, loop));
        }
        // The 1 restarts from the beginning, which matters when the channel handed out was already
        // in use.
        b->BASS_ChannelPlay(handle, 1);
        return Ref<IChannel>(channel_.get());
    }

    uint32_t sample_;
    Ref<IInternalChannel> channel_;
};

class TMusic final : public TChannelOf<IChannel, IMusic> {
public:
    using TChannelOf::TChannelOf;

    Ref<IChannel> Start(bool loop, int32_t volume, int32_t order, int32_t row) override {
        auto* b = Bass();
        if (!b) return nullptr;
        // The current position stands in for whichever of order and row is -1. A position of
        // 0x00100002 splits into order 2 and row 16.
        uint32_t position = b->BASS_MusicGetOrderPosition(handle_);
        if (order == -1) order = int32_t(position & 0xFFFF);
        if (row == -1) row = int32_t(position >> 16);
        // The position must be set before the play call below, which passes 0 for no restart; a
        // restart would throw the chosen order and row away.
        SetOrderRow(order, row);
        BassChannelInfo info{};
        b->BASS_ChannelGetInfo(handle_, &info);
        Prepare(int(info.freq), volume, 0, info.flags, loop);
        b->BASS_ChannelPlay(handle_, 0);
        // The music is its own channel: the caller gets this same object through its other
        // interface, so channel calls act directly on the music.
        return Ref<IChannel>(static_cast<IChannel*>(this));
    }
    int32_t Amplification() override { return Attribute(kAttrAmplification); }
    int32_t OrderCount() override {
        auto* b = Bass();
        return b ? int32_t(b->BASS_MusicGetOrders(handle_)) : -1;
    }
    // Order in the low word, row in the high word, top bit set.
    void SetOrderRow(int32_t order, int32_t row) override {
        // Order 3 and row 16 give 0x80100003. The top bit tells the library that this is an order
        // and row and not a byte position. It also takes the highest bit of the row's word, which
        // leaves 15 bits for the row.
        if (auto* b = Bass())
            b->BASS_ChannelSetPosition(handle_, (uint32_t(order) & 0xFFFF) | (uint32_t(row) << 16) | 0x80000000u);
    }
    bool OrderRow(int32_t& order, int32_t& row) override {
        auto* b = Bass();
        if (!b) return false;
        uint32_t position = b->BASS_MusicGetOrderPosition(handle_);
        // All ones is the library's error value. It must be caught before the split, which would
        // otherwise report order 65535 and row 65535; the caller's variables stay unchanged.
        if (position == uint32_t(-1)) return false;
        order = int32_t(position & 0xFFFF);
        row = int32_t(position >> 16);
        return true;
    }
    void SetInstrumentVolume(int32_t instrument, int32_t volume) override {
        SetAttribute(kAttrInstrumentVolume + uint32_t(instrument), volume);
    }
    int32_t InstrumentVolume(int32_t instrument) override {
        return Attribute(kAttrInstrumentVolume + uint32_t(instrument));
    }
    void SetChannelVolume(int32_t channel, int32_t volume) override {
        SetAttribute(kAttrChannelVolume + uint32_t(channel), volume);
    }
    int32_t ChannelVolume(int32_t channel) override { return Attribute(kAttrChannelVolume + uint32_t(channel)); }

private:
    ~TMusic() override {
        // No test for 0 is needed, because Music_FromMemory creates a TMusic only from a handle
        // that loaded.
        if (auto* b = Bass()) b->BASS_MusicFree(handle_);
    }
    int32_t Attribute(uint32_t attribute) {
        auto* b = Bass();
        return b ? int32_t(b->BASS_MusicGetAttribute(handle_, attribute)) : -1;
    }
    void SetAttribute(uint32_t attribute, int32_t value) {
        if (auto* b = Bass()) b->BASS_MusicSetAttribute(handle_, attribute, uint32_t(value));
    }
};

class TStream final : public TChannelOf<IChannel, IStream> {
public:
    // The source may be null, as it is for a stream opened straight from memory; Source() then
    // returns null too.
    TStream(uint32_t handle, Ref<IResource> source) : TChannelOf(handle), source_(std::move(source)) {}

    // Always from the start.
    Ref<IChannel> Start(bool loop, int32_t volume) override {
        auto* b = Bass();
        if (!b) return nullptr;
        BassChannelInfo info{};
        b->BASS_ChannelGetInfo(handle_, &info);
        Prepare(int(info.freq), volume, 0, info.flags, loop);
        // The 1 restarts the stream, unlike music, which continues from the position set for it.
        b->BASS_ChannelPlay(handle_, 1);
        return Ref<IChannel>(static_cast<IChannel*>(this));
    }
    Ref<IResource> Source() override { return source_; }

private:
    ~TStream() override {
        // The stream is freed in the destructor body, before the member source_ is released, so
        // the library has let go of the data by the time the resource can disappear.
        if (auto* b = Bass()) b->BASS_StreamFree(handle_);
    }
    Ref<IResource> source_;
};

}  // namespace

// --- effects -----------------------------------------------------------------------------------

Ref<IEffect> TEngImpl::Effect_FromMemory(const void* data, uint32_t size) {
    if (!bassLib_ || silent_) return nullptr;
    uint32_t sample = bass_.BASS_SampleLoad(1, data, 0, size, kMaxEffectPlaybacks, kSampleOverPos);
    if (!sample) {
        // Data the sample loader does not take is decoded whole into a new sample.
        uint32_t stream = bass_.BASS_StreamCreateFile(1, data, 0, size, kStreamDecode);
        // A decoding stream makes no sound itself; its data is only pulled out below.
        if (stream) {
            uint64_t length = bass_.BASS_ChannelGetLength(stream);
            BassChannelInfo info{};
            bass_.BASS_ChannelGetInfo(stream, &info);
            uint64_t n = length;
            if (info.chans < 2) n /= 2;
            if (!(info.flags & kFlag8Bits)) n /= 2;
            // A length that does not fit in 32 bits is refused instead of being cut short by the
            // cast, and ends in the same error as a failed allocation.
            void* buffer = length <= UINT32_MAX ? bass_.BASS_SampleCreate(uint32_t(n), info.freq, 2,
                                                                         kMaxEffectPlaybacks,
                                                                         info.flags | kSampleOverPos)
                                                : nullptr;
            if (buffer) {
                // Never more than the new sample holds.
                bass_.BASS_ChannelGetData(stream, buffer, uint32_t(std::min(length, n)));
                // The library's buffer becomes a usable sample only with this call, so it has to
                // follow the copy into the buffer.
                sample = bass_.BASS_SampleCreateDone();
                if (!sample) PostError("Can't create sound effect");
            } else {
                PostError("Can't create sound effect: Not enough memory");
            }
            // Reached whether or not the sample could be made, so the temporary stream does not
            // outlive the call.
            bass_.BASS_StreamFree(stream);
        }
    }
    // A failed load also returns an object, one whose Handle() is 0. Null is returned only by the
    // check at the top.
    return Ref<IEffect>(new TEffect(sample));
}

Ref<IEffect> TEngImpl::Effect_FromFile(const std::string& name) {
    // The resource may go when this returns, because the library does not use the memory of a
    // sample after loading it.
    Ref<IResource> data = Resource_Read(name.c_str(), nullptr);
    return data ? Effect_FromMemory(data->Data(), data->Size()) : nullptr;
}

Ref<IChannel> TEngImpl::Effect_Start(IEffect* effect) { return effect ? effect->Start() : nullptr; }

Ref<IChannel> TEngImpl::Effect_StartEx(IEffect* effect, int32_t volume, int32_t pan, float pitch, bool loop) {
    return effect ? effect->StartEx(volume, pan, pitch, loop) : nullptr;
}

// --- music -------------------------------------------------------------------------------------

Ref<IMusic> TEngImpl::Music_FromFile(const std::string& name) {
    Ref<IResource> data = Resource_Read(name.c_str(), nullptr);
    return data ? Music_FromMemory(data->Data(), data->Size()) : nullptr;
}

Ref<IMusic> TEngImpl::Music_FromMemory(const void* data, uint32_t size) {
    if (!bassLib_) return nullptr;
    // As with samples, the library is finished with the data once the module is loaded, so
    // Music_FromFile need not hold on to its resource.
    uint32_t music = bass_.BASS_MusicLoad(1, data, 0, size, kMusicFlags, 0);
    if (!music) {
        PostError("Can't load music");
        return nullptr;
    }
    return Ref<IMusic>(new TMusic(music));
}

Ref<IChannel> TEngImpl::Music_Start(IMusic* music, bool loop, int32_t volume, int32_t order, int32_t row) {
    return music ? music->Start(loop, volume, order, row) : nullptr;
}

void TEngImpl::Music_Reserved(int32_t, int32_t) {}
// In this and the other number queries, -1 stands both for a null music and for a library that is
// gone.
int32_t TEngImpl::Music_Amplification(IMusic* music) { return music ? music->Amplification() : -1; }
int32_t TEngImpl::Music_OrderCount(IMusic* music) { return music ? music->OrderCount() : -1; }
void TEngImpl::Music_SetOrderRow(IMusic* music, int32_t order, int32_t row) {
    if (music) music->SetOrderRow(order, row);
}
// On false, order and row have not been written, so the caller must not read them without setting
// them first.
bool TEngImpl::Music_OrderRow(IMusic* music, int32_t& order, int32_t& row) {
    return music && music->OrderRow(order, row);
}
void TEngImpl::Music_SetInstrumentVolume(IMusic* music, int32_t instrument, int32_t volume) {
    if (music) music->SetInstrumentVolume(instrument, volume);
}
int32_t TEngImpl::Music_InstrumentVolume(IMusic* music, int32_t instrument) {
    return music ? music->InstrumentVolume(instrument) : -1;
}
void TEngImpl::Music_SetChannelVolume(IMusic* music, int32_t channel, int32_t volume) {
    if (music) music->SetChannelVolume(channel, volume);
}
int32_t TEngImpl::Music_ChannelVolume(IMusic* music, int32_t channel) {
    return music ? music->ChannelVolume(channel) : -1;
}

// --- streams -----------------------------------------------------------------------------------

Ref<IStream> TEngImpl::Stream_FromMemory(const void* data, uint32_t size) { return OpenStream(data, size, nullptr); }

Ref<IStream> TEngImpl::Stream_FromFile(const std::string& name) {
    Ref<IResource> data = Resource_Read(name.c_str(), nullptr);
    // The resource is passed along with pointers into it, which stay valid only while someone
    // holds it.
    return data ? OpenStream(data->Data(), data->Size(), data) : nullptr;
}

// The stream keeps its resource, so that the data lives as long as the stream.
Ref<IStream> TEngImpl::OpenStream(const void* data, uint32_t size, Ref<IResource> source) {
    if (!bassLib_ || silent_) return nullptr;
    // The library reads from this memory during playback instead of copying it. With a null
    // source, the caller must keep the data valid until the stream object is destroyed.
    uint32_t stream = bass_.BASS_StreamCreateFile(1, data, 0, size, 0);
    if (!stream) {
        PostError("Can't load stream");
        return nullptr;
    }
    return Ref<IStream>(new TStream(stream, std::move(source)));
}

Ref<IChannel> TEngImpl::Stream_Start(IStream* stream, bool loop, int32_t volume) {
    return stream ? stream->Start(loop, volume) : nullptr;
}

// --- channels ----------------------------------------------------------------------------------

void TEngImpl::Channel_SetPan(IChannel* channel, int32_t pan) {
    if (channel) channel->SetPan(pan);
}
void TEngImpl::Channel_SetVolume(IChannel* channel, int32_t volume) {
    if (channel) channel->SetVolume(volume);
}
void TEngImpl::Channel_SetPitch(IChannel* channel, float pitch) {
    if (channel) channel->SetPitch(pitch);
}
void TEngImpl::Channel_PauseOne(IChannel* channel) {
    if (channel) channel->Pause();
}
void TEngImpl::Channel_ResumeOne(IChannel* channel) {
    if (channel) channel->Resume();
}
void TEngImpl::Channel_StopOne(IChannel* channel) {
    if (channel) channel->Stop();
}
void TEngImpl::Channel_PauseEvery() {
    // This halts the whole output and keeps each position, so BASS_Start in Channel_ResumeEvery
    // continues the sounds where they were.
    if (bassLib_) bass_.BASS_Pause();
}
void TEngImpl::Channel_ResumeEvery() {
    if (bassLib_) bass_.BASS_Start();
}
void TEngImpl::Channel_StopEvery() {
    if (!bassLib_) return;
    bass_.BASS_Stop();
    // BASS_Stop also halts the output itself, so without this restart sounds started later would
    // not be heard.
    bass_.BASS_Start();
}
bool TEngImpl::Channel_Playing(IChannel* channel) { return channel && channel->Playing(); }
float TEngImpl::Channel_LengthSeconds(IChannel* channel) { return channel ? channel->LengthSeconds() : -1; }
float TEngImpl::Channel_PosSeconds(IChannel* channel) { return channel ? channel->PosSeconds() : -1; }
void TEngImpl::Channel_Seek(IChannel* channel, float seconds) {
    if (channel) channel->Seek(seconds);
}
void TEngImpl::Channel_SlideTo(IChannel* channel, float seconds, int32_t volume, int32_t pan, float pitch) {
    if (channel) channel->SlideTo(seconds, volume, pan, pitch);
}
bool TEngImpl::Channel_Sliding(IChannel* channel) { return channel && channel->Sliding(); }

}  // namespace vq::engine
