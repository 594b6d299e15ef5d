// The run-time sound library: start-up on the default output device or on the silent device;
// samples and streams of wave data and tracker music (MOD, S3M, XM, IT), played through the
// process's sound device; and their channels.
//
// It plays through the program's own sound device when the program has opened one (both link the one
// sound layer, so this library shares it); otherwise it opens one of its own. On the
// silent device samples and streams do not load; music does, and its channels play nothing.
//
// Every channel but a decoding stream plays through a voice: its frequency sets its speed, its
// attributes slide over their time on the process clock, and it moves to any position. Music
// attributes (amplification, channel and instrument volumes) are kept, read back and applied to the
// music as it plays; an instrument's volume only silences it (at 0) or plays it as written.
#include "platform/bass/Bass.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ModuleMusic.h"
#include "platform/audio/Voice.h"
#include "platform/audio/Wave.h"
#include "platform/audio/WaveFrames.h"
#include "platform/bytes/LittleEndian.h"

#ifndef VQ_BASS_VERSION
#define VQ_BASS_VERSION 0x02030000u
#endif

namespace {

using vq::audio::AudioDevice;
using vq::audio::kDeviceRate;
using vq::audio::ModuleMusic;
using vq::audio::Voice;
using vq::audio::Wave;

constexpr uint32_t kOptionFxVolume = 4;
constexpr uint32_t kOptionMusicVolume = 6;
constexpr uint32_t kFlag8Bits = 1;
constexpr uint32_t kFlagLoop = 4;
constexpr uint32_t kFlagDecode = 0x200000;
constexpr uint32_t kActiveStopped = 0, kActivePlaying = 1, kActivePaused = 3;
// Attribute values that leave the attribute as it is.
constexpr int kKeep = -1, kKeepPan = -101;
// A position with the top bit set is a music's order (low word) and row (the rest).
constexpr uint64_t kOrderRowPosition = 0x80000000u;
constexpr uint32_t kAttrAmplification = 0, kAttrChannelVolume = 256, kAttrInstrumentVolume = 512;
constexpr uint32_t kDefaultAmplification = ModuleMusic::kAsWritten, kFullVolume = ModuleMusic::kFullVolume;
constexpr const char* kSilentName = "No sound";

// The PCM format of wave data: what the caller sees of a sample or stream.
struct PcmFormat {
    uint32_t freq = 0;
    uint32_t chans = 0;
    uint32_t bits = 0;
    uint32_t BytesPerSecond() const { return freq * chans * (bits / 8); }
    uint32_t FrameBytes() const { return chans * (bits / 8); }
};
constexpr PcmFormat kMusicFormat{kDeviceRate, 2, 16};

struct Sample {
    std::shared_ptr<const Wave> wave;
    PcmFormat format;
    uint64_t length = 0;  // bytes of the wave's own data
    uint32_t flags = 0;
    uint32_t max = 1;
    std::deque<uint32_t> channels;  // oldest first
};

struct Channel {
    uint32_t sample = 0;  // 0 for streams and music
    PcmFormat format;     // what the caller sees
    uint64_t length = 0;  // bytes of that format
    uint32_t flags = 0;
    std::shared_ptr<Voice> voice;    // every channel but a decoding stream
    ModuleMusic* module = nullptr;   // music: the voice's reader
    std::map<uint32_t, uint32_t> attributes;  // music: the values set
    vq::audio::Channel playback;
    std::shared_ptr<const Wave> wave;  // decoding streams: the decoded data
    uint64_t readAt = 0;               // decoding streams: the next byte to hand out
};

struct SampleBeingMade {
    PcmFormat format;
    uint32_t flags = 0, max = 1;
    std::vector<uint8_t> pcm;
};

struct State {
    bool ready = false;
    bool audioStarted = false;  // SDL's audio part was started for the output probe
    std::string outputName;
    uint32_t fxVolume = 100, musicVolume = 100;
    AudioDevice* device = nullptr;  // nullptr on the silent device; reach it through Device()
    std::unique_ptr<AudioDevice> ownDevice;
    uint32_t nextHandle = 1;
    std::map<uint32_t, Sample> samples;
    std::map<uint32_t, Channel> channels;
    std::unique_ptr<SampleBeingMade> making;
};

State& S() {
    static State state;
    return state;
}

// Drivers that accept an output device without there being one to hear.
bool HearableDriver(const char* driver) {
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
}

// Opens and closes the default output device: true when the machine has one that plays.
bool ProbeOutput(uint32_t freq) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    S().audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = freq ? int(freq) : 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioDeviceID id = 0;
    if (HearableDriver(SDL_GetCurrentAudioDriver())) id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!id) return false;
    SDL_CloseAudioDevice(id);
    return true;
}

// The device played through, while it is still open: the program may close its own before the
// library is freed.
AudioDevice* Device() { return S().device && S().device == AudioDevice::Current() ? S().device : nullptr; }

// The format and data length of RIFF/WAVE bytes; false for anything else.
bool ReadWaveFormat(std::span<const uint8_t> data, PcmFormat& format, uint64_t& length) {
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const uint8_t* chunk = data.data() + pos;
        const uint64_t declared = vq::bytes::LoadU32(chunk + 4);
        const uint64_t there = std::min<uint64_t>(declared, data.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && there >= 16) {
            format.chans = vq::bytes::LoadU16(chunk + 10);
            format.freq = vq::bytes::LoadU32(chunk + 12);
            format.bits = vq::bytes::LoadU16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            length = there;
            return haveFormat && format.BytesPerSecond() > 0;
        }
        pos += 8 + size_t(declared) + (declared & 1);
    }
    return false;
}

// RIFF/WAVE bytes around PCM data.
std::vector<uint8_t> WaveAround(const PcmFormat& format, std::span<const uint8_t> pcm) {
    std::vector<uint8_t> bytes(44 + pcm.size());
    uint8_t* h = bytes.data();
    std::memcpy(h, "RIFF", 4);
    vq::bytes::StoreU32(h + 4, uint32_t(36 + pcm.size()));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    vq::bytes::StoreU32(h + 16, 16);
    vq::bytes::StoreU16(h + 20, 1);
    vq::bytes::StoreU16(h + 22, format.chans);
    vq::bytes::StoreU32(h + 24, format.freq);
    vq::bytes::StoreU32(h + 28, format.BytesPerSecond());
    vq::bytes::StoreU16(h + 32, format.chans * (format.bits / 8));
    vq::bytes::StoreU16(h + 34, format.bits);
    std::memcpy(h + 36, "data", 4);
    vq::bytes::StoreU32(h + 40, uint32_t(pcm.size()));
    std::copy(pcm.begin(), pcm.end(), bytes.begin() + 44);
    return bytes;
}

// The bytes a load call names: memory, or a file read whole.
std::vector<uint8_t> SourceBytes(int mem, const void* file, uint64_t offset, uint64_t length) {
    std::vector<uint8_t> bytes;
    if (!file) return bytes;
    if (mem) {
        const auto* at = static_cast<const uint8_t*>(file) + offset;
        bytes.assign(at, at + length);
        return bytes;
    }
    std::ifstream in(static_cast<const char*>(file), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (offset >= bytes.size()) return {};
    bytes.erase(bytes.begin(), bytes.begin() + ptrdiff_t(offset));
    if (length && length < bytes.size()) bytes.resize(size_t(length));
    return bytes;
}

uint32_t NewHandle() {
    uint32_t h = S().nextHandle++;
    if (S().nextHandle == 0) S().nextHandle = 1;
    return h;
}

Channel* FindChannel(uint32_t handle) {
    auto it = S().channels.find(handle);
    return it == S().channels.end() ? nullptr : &it->second;
}

bool Playing(const Channel& c) { return Device() && Device()->Playing(c.playback); }
bool Paused(const Channel& c) { return Playing(c) && Device()->Paused(c.playback); }

// The configured level of effects or of music.
float Gain(const Channel& c) { return float(c.module ? S().musicVolume : S().fxVolume) / 100.0f; }

// A voice over the reader, at the configured level.
std::shared_ptr<Voice> MakeVoice(std::unique_ptr<vq::audio::FrameReader> reader, const Channel& c) {
    auto voice = std::make_shared<Voice>(std::move(reader), float(c.format.freq));
    voice->SetGain(Gain(c));
    return voice;
}

// Positions in bytes of the channel's format and in frames of the voice.
uint64_t BytesToFrames(const Channel& c, uint64_t bytes) {
    return c.format.BytesPerSecond() ? bytes * kDeviceRate / c.format.BytesPerSecond() : 0;
}
uint64_t FramesToBytes(const Channel& c, uint64_t frames) {
    const uint64_t bytes = frames * c.format.BytesPerSecond() / kDeviceRate;
    return c.format.FrameBytes() ? bytes - bytes % c.format.FrameBytes() : bytes;
}

// Attribute values as the voice takes them; the "keep" values leave out their attribute, and a
// frequency of 0 is the channel's own.
Voice::Values VoiceValues(const Channel& c, int freq, int volume, int pan) {
    Voice::Values values;
    if (freq > 0) values.frequency = float(freq);
    if (freq == 0) values.frequency = float(c.format.freq);
    if (volume != kKeep) values.volume = float(std::clamp(volume, 0, 100)) / 100.0f;
    if (pan != kKeepPan) values.pan = float(std::clamp(pan, -100, 100)) / 100.0f;
    return values;
}

void StopChannel(Channel& c) {
    if (Device()) Device()->Stop(c.playback);
    c.playback = {};
}

void FreeChannel(uint32_t handle) {
    if (Channel* c = FindChannel(handle)) StopChannel(*c);
    S().channels.erase(handle);
}

}  // namespace

extern "C" {

uint32_t BASS_GetVersion() { return VQ_BASS_VERSION; }

// Device -1 (the default) and 1 are the output device; 0 is the silent device, always there. The
// program's open device is taken as it is; without one, an output device of our own opens only when
// the machine has one to hear.
int BASS_Init(int device, uint32_t freq, uint32_t, void*) {
    State& s = S();
    if (s.ready) return 0;
    if (device != 0) {
        if (device != -1 && device != 1) return 0;
        AudioDevice* shared = AudioDevice::Current();
        if (shared) {
            if (shared->Silent()) return 0;
            s.device = shared;
        } else {
            if (!ProbeOutput(freq)) {
                if (s.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
                s.audioStarted = false;
                return 0;
            }
            s.ownDevice = std::make_unique<AudioDevice>();
            if (s.ownDevice->Silent()) {
                s = State{};
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return 0;
            }
            s.device = s.ownDevice.get();
        }
        const char* name = SDL_GetAudioDeviceName(0, 0);
        s.outputName = name ? name : s.device->DriverName();
    }
    s.ready = true;
    return 1;
}

const char* BASS_GetDeviceDescription(uint32_t device) {
    if (device == 0) return kSilentName;
    if (device == 1 && Device()) return S().outputName.c_str();
    return nullptr;
}

uint32_t BASS_SetConfig(uint32_t option, uint32_t value) {
    if (option == kOptionFxVolume) S().fxVolume = std::min<uint32_t>(value, 100);
    else if (option == kOptionMusicVolume) S().musicVolume = std::min<uint32_t>(value, 100);
    else return 0;
    for (auto& [handle, c] : S().channels)
        if (c.voice) c.voice->SetGain(Gain(c));
    return 1;
}

int BASS_Free() {
    State& s = S();
    if (!s.ready) return 0;
    for (auto& [handle, c] : s.channels) StopChannel(c);
    bool audioStarted = s.audioStarted;
    s = State{};  // lets go of every wave before an own device closes
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 1;
}

// Output as a whole: Pause holds every playing channel, Start lets them go on, Stop ends them.
int BASS_Start() {
    if (!S().ready) return 0;
    for (auto& [handle, c] : S().channels)
        if (Paused(c)) Device()->Resume(c.playback);
    return 1;
}

int BASS_Stop() {
    if (!S().ready) return 0;
    for (auto& [handle, c] : S().channels) StopChannel(c);
    return 1;
}

int BASS_Pause() {
    if (!S().ready) return 0;
    for (auto& [handle, c] : S().channels)
        if (Playing(c)) Device()->Pause(c.playback);
    return 1;
}

uint32_t BASS_SampleLoad(int mem, const void* file, uint64_t offset, uint32_t length, uint32_t max, uint32_t flags) {
    if (!S().ready) return 0;
    std::vector<uint8_t> bytes = SourceBytes(mem, file, offset, length);
    Sample sample;
    if (!ReadWaveFormat(bytes, sample.format, sample.length)) return 0;
    sample.wave = Wave::FromMemory(bytes);
    if (!sample.wave) return 0;
    sample.flags = (flags & ~kFlag8Bits) | (sample.format.bits == 8 ? kFlag8Bits : 0);
    sample.max = std::max<uint32_t>(max, 1);
    uint32_t handle = NewHandle();
    S().samples.emplace(handle, std::move(sample));
    return handle;
}

// The buffer of a sample to be made; BASS_SampleCreateDone turns what was written into it into the
// sample. `length` is the buffer's size in bytes.
void* BASS_SampleCreate(uint32_t length, uint32_t freq, uint32_t chans, uint32_t max, uint32_t flags) {
    if (!S().ready || !Device() || !freq || !chans) return nullptr;
    auto making = std::make_unique<SampleBeingMade>();
    making->format = {freq, chans, (flags & kFlag8Bits) ? 8u : 16u};
    making->flags = flags;
    making->max = std::max<uint32_t>(max, 1);
    try {
        making->pcm.assign(length, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    S().making = std::move(making);
    return S().making->pcm.data();
}

uint32_t BASS_SampleCreateDone() {
    std::unique_ptr<SampleBeingMade> making = std::move(S().making);
    if (!making) return 0;
    Sample sample;
    sample.format = making->format;
    sample.length = making->pcm.size();
    sample.flags = making->flags;
    sample.max = making->max;
    sample.wave = Wave::FromMemory(WaveAround(making->format, making->pcm));
    if (!sample.wave) return 0;
    uint32_t handle = NewHandle();
    S().samples.emplace(handle, std::move(sample));
    return handle;
}

int BASS_SampleFree(uint32_t handle) {
    auto it = S().samples.find(handle);
    if (it == S().samples.end()) return 0;
    for (uint32_t channel : it->second.channels) FreeChannel(channel);
    S().samples.erase(it);
    return 1;
}

int BASS_SampleGetInfo(uint32_t handle, BassSampleInfo* info) {
    auto it = S().samples.find(handle);
    if (it == S().samples.end() || !info) return 0;
    const Sample& s = it->second;
    *info = {s.format.freq, 100, 0, s.flags, uint32_t(s.length), s.max};
    return 1;
}

// A new channel of the sample; past the sample's most channels the oldest one is taken over.
uint32_t BASS_SampleGetChannel(uint32_t handle, int) {
    auto it = S().samples.find(handle);
    if (it == S().samples.end()) return 0;
    Sample& s = it->second;
    if (s.channels.size() >= s.max) {
        FreeChannel(s.channels.front());
        s.channels.pop_front();
    }
    Channel c;
    c.sample = handle;
    c.format = s.format;
    c.length = s.length;
    c.flags = s.flags;
    c.voice = MakeVoice(std::make_unique<vq::audio::WaveFrames>(s.wave), c);
    uint32_t channel = NewHandle();
    S().channels.emplace(channel, std::move(c));
    s.channels.push_back(channel);
    return channel;
}

// A stream plays the whole wave; a decoding stream is not played but read by BASS_ChannelGetData,
// in the sound device's own sample format.
uint32_t BASS_StreamCreateFile(int mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
    if (!S().ready) return 0;
    std::vector<uint8_t> bytes = SourceBytes(mem, file, offset, length);
    Channel c;
    if (!ReadWaveFormat(bytes, c.format, c.length)) return 0;
    std::shared_ptr<const Wave> wave = Wave::FromMemory(bytes);
    if (!wave) return 0;
    if (flags & kFlagDecode) {
        c.wave = wave;
        int freq = 0, chans = 0;
        uint16_t format = 0;
        if (!Mix_QuerySpec(&freq, &format, &chans)) return 0;
        c.format = {uint32_t(freq), uint32_t(chans), uint32_t(SDL_AUDIO_BITSIZE(format))};
        c.length = c.wave->ByteLength();
    }
    c.flags = (flags & ~kFlag8Bits) | (c.format.bits == 8 ? kFlag8Bits : 0);
    if (!c.wave) c.voice = MakeVoice(std::make_unique<vq::audio::WaveFrames>(wave), c);
    uint32_t handle = NewHandle();
    S().channels.emplace(handle, std::move(c));
    return handle;
}

int BASS_StreamFree(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c || c->sample || c->module) return 0;
    FreeChannel(handle);
    return 1;
}

// Tracker music plays at the device's rate; `freq` is not used. The data is copied.
uint32_t BASS_MusicLoad(int mem, const void* file, uint64_t offset, uint32_t length, uint32_t flags, uint32_t) {
    if (!S().ready) return 0;
    std::unique_ptr<ModuleMusic> module = ModuleMusic::FromMemory(SourceBytes(mem, file, offset, length));
    if (!module) return 0;
    Channel c;
    c.format = kMusicFormat;
    c.length = module->Length() * c.format.FrameBytes();
    c.flags = flags & ~(kFlag8Bits | kFlagDecode);
    c.module = module.get();
    c.attributes[kAttrAmplification] = kDefaultAmplification;
    for (uint32_t n = 0; n < module->ChannelCount(); ++n) c.attributes[kAttrChannelVolume + n] = kFullVolume;
    for (uint32_t n = 0; n < module->InstrumentCount(); ++n) c.attributes[kAttrInstrumentVolume + n] = kFullVolume;
    c.voice = MakeVoice(std::move(module), c);
    uint32_t handle = NewHandle();
    S().channels.emplace(handle, std::move(c));
    return handle;
}

int BASS_MusicFree(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c || !c->module) return 0;
    FreeChannel(handle);
    return 1;
}

// Only the attributes the music has: its amplification, and a volume per channel and instrument.
int BASS_MusicSetAttribute(uint32_t handle, uint32_t attribute, uint32_t value) {
    Channel* c = FindChannel(handle);
    if (!c || !c->module) return 0;
    auto it = c->attributes.find(attribute);
    if (it == c->attributes.end()) return 0;
    it->second = std::min(value, kFullVolume);
    c->voice->WithReader([&](vq::audio::FrameReader&) {
        if (attribute == kAttrAmplification) c->module->SetAmplification(it->second);
        else if (attribute < kAttrInstrumentVolume) c->module->SetChannelVolume(attribute - kAttrChannelVolume, it->second);
        else c->module->SetInstrumentVolume(attribute - kAttrInstrumentVolume, it->second);
    });
    return 1;
}

uint32_t BASS_MusicGetAttribute(uint32_t handle, uint32_t attribute) {
    Channel* c = FindChannel(handle);
    if (!c || !c->module) return uint32_t(-1);
    auto it = c->attributes.find(attribute);
    return it == c->attributes.end() ? uint32_t(-1) : it->second;
}

uint32_t BASS_MusicGetOrders(uint32_t handle) {
    Channel* c = FindChannel(handle);
    return c && c->module ? c->module->Header().orders : uint32_t(-1);
}

// The order in the low word, the row in the high word.
uint32_t BASS_MusicGetOrderPosition(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c || !c->module) return uint32_t(-1);
    uint32_t position = 0;
    c->voice->WithReader([&](vq::audio::FrameReader&) { position = c->module->Order() | c->module->Row() << 16; });
    return position;
}

int BASS_ChannelGetInfo(uint32_t handle, BassChannelInfo* info) {
    Channel* c = FindChannel(handle);
    if (!c || !info) return 0;
    *info = {c->format.freq, c->format.chans, c->flags, 0};
    return 1;
}

int BASS_ChannelSetAttributes(uint32_t handle, int freq, int volume, int pan) {
    Channel* c = FindChannel(handle);
    if (!c || !c->voice) return 0;
    c->voice->Set(VoiceValues(*c, freq, volume, pan));
    return 1;
}

uint32_t BASS_ChannelSetFlags(uint32_t handle, uint32_t flags) {
    Channel* c = FindChannel(handle);
    if (!c) return 0;
    c->flags = (c->flags & ~kFlagLoop) | (flags & kFlagLoop);
    if (c->voice) c->voice->SetLoop((c->flags & kFlagLoop) != 0);
    return 1;
}

// Without restart a paused channel plays on, and a stopped one from where it stopped; a channel
// that has played to its end starts over.
int BASS_ChannelPlay(uint32_t handle, int restart) {
    Channel* c = FindChannel(handle);
    if (!c || !c->voice || !Device()) return 0;
    if (restart || c->voice->Ended()) c->voice->Seek(0);
    if (Playing(*c)) {
        Device()->Resume(c->playback);
        return 1;
    }
    StopChannel(*c);  // a voice is rendered on one place of the device at a time
    c->playback = Device()->PlayStream(c->voice);
    return c->playback ? 1 : 0;
}

int BASS_ChannelPause(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c || !Playing(*c)) return 0;
    Device()->Pause(c->playback);
    return 1;
}

int BASS_ChannelStop(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c) return 0;
    StopChannel(*c);
    return 1;
}

uint32_t BASS_ChannelIsActive(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c || !Playing(*c)) return kActiveStopped;
    return Paused(*c) ? kActivePaused : kActivePlaying;
}

int BASS_ChannelIsSliding(uint32_t handle) {
    Channel* c = FindChannel(handle);
    return c && c->voice && c->voice->Sliding();
}

// The attributes move from where they are to the given ones over `time` milliseconds.
int BASS_ChannelSlideAttributes(uint32_t handle, int freq, int volume, int pan, uint32_t time) {
    Channel* c = FindChannel(handle);
    if (!c || !c->voice) return 0;
    c->voice->SlideTo(VoiceValues(*c, freq, volume, pan), time);
    return 1;
}

uint64_t BASS_ChannelGetLength(uint32_t handle) {
    Channel* c = FindChannel(handle);
    return c ? c->length : uint64_t(-1);
}

// The place in the channel's data in bytes of its format (for music, of 16-bit stereo at the
// device's rate).
uint64_t BASS_ChannelGetPosition(uint32_t handle) {
    Channel* c = FindChannel(handle);
    if (!c) return uint64_t(-1);
    if (!c->voice) return c->readAt;
    return std::min(FramesToBytes(*c, c->voice->Position()), c->length);
}

// Any byte position up to the end; music also takes an order and row (top bit set).
int BASS_ChannelSetPosition(uint32_t handle, uint64_t position) {
    Channel* c = FindChannel(handle);
    if (!c) return 0;
    const bool orderRow = c->module && position <= UINT32_MAX && (position & kOrderRowPosition);
    if (!orderRow && position > c->length) return 0;
    if (!c->voice) {
        c->readAt = position - position % std::max<uint32_t>(c->format.FrameBytes(), 1);
        return 1;
    }
    if (orderRow) {
        const uint32_t order = uint32_t(position & 0xFFFF), row = uint32_t(position >> 16 & 0x7FFF);
        return c->voice->Reposition([&](vq::audio::FrameReader&) -> std::optional<uint64_t> {
            if (!c->module->MoveTo(order, row)) return std::nullopt;
            return c->module->FramePosition();
        });
    }
    return c->voice->Seek(BytesToFrames(*c, position));
}

float BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t position) {
    Channel* c = FindChannel(handle);
    if (!c || !c->format.BytesPerSecond()) return -1;
    return float(double(position) / c->format.BytesPerSecond());
}

uint64_t BASS_ChannelSeconds2Bytes(uint32_t handle, float seconds) {
    Channel* c = FindChannel(handle);
    if (!c || seconds < 0) return uint64_t(-1);
    uint32_t frame = c->format.chans * (c->format.bits / 8);
    uint64_t bytes = uint64_t(double(seconds) * c->format.BytesPerSecond());
    return frame ? bytes - bytes % frame : bytes;
}

// A decoding stream's next bytes; -1 for other channels.
uint32_t BASS_ChannelGetData(uint32_t handle, void* buffer, uint32_t length) {
    Channel* c = FindChannel(handle);
    if (!c || !c->wave || !buffer) return uint32_t(-1);
    const uint64_t left = c->length - std::min(c->readAt, c->length);
    const uint32_t n = uint32_t(std::min<uint64_t>(length, left));
    std::memcpy(buffer, c->wave->Chunk()->abuf + c->readAt, n);
    c->readAt += n;
    return n;
}

}  // extern "C"
