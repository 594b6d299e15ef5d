#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/PcmSource.h"
#include "platform/audio/Wave.h"

namespace vq::audio {

namespace {

AudioDevice* g_current = nullptr;

// Channels the mixer has reported finished, waiting for the main thread. The mixer calls the report
// from its own thread with its audio lock held, or from the main thread inside a halt: the report
// only takes this lock, and nothing calls the mixer while holding it.
std::mutex g_finishedLock;
std::vector<int> g_finished;

void OnChannelFinished(int index) {
    std::lock_guard<std::mutex> guard(g_finishedLock);
    g_finished.push_back(index);
}

std::vector<int> TakeFinished() {
    std::lock_guard<std::mutex> guard(g_finishedLock);
    std::vector<int> taken;
    taken.swap(g_finished);
    return taken;
}

int MixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pan as the two sides' levels; the centre is full on both sides, which removes the panning.
void ApplyPan(int index, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto left = uint8_t(std::lround(255 * (1.0f - std::max(pan, 0.0f))));
    auto right = uint8_t(std::lround(255 * (1.0f + std::min(pan, 0.0f))));
    Mix_SetPanning(index, left, right);
}

constexpr int kFrequency = int(kDeviceRate);
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// A source's channel plays looped silence; this effect, first on the channel, puts the source's
// frames in its place before the mixer applies the channel's volume.
void RenderSource(int, void* stream, int length, void* source) {
    static_cast<PcmSource*>(source)->Render(static_cast<int16_t*>(stream), size_t(length) / kFrameBytes);
}

// SDL's word on a failure, then ALSA's last one when it had any.
std::string FailureText(const HeldAlsaMessages& alsa) {
    std::string text = SDL_GetError();
    if (text.empty()) text = "no output device";
    if (const std::string last = alsa.Last(); !last.empty()) text += "; " + last;
    return text;
}

}  // namespace

AudioDevice::AudioDevice() {
    if (g_current) throw std::logic_error("a sound device is already open");
    g_current = this;
    TakeFinished();
    const HeldAlsaMessages alsa;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = FailureText(alsa);
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        failure_ = FailureText(alsa);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    carrierSilence_.assign(kChunkFrames * kFrameBytes, 0);
    carrier_ = Mix_QuickLoad_RAW(carrierSilence_.data(), uint32_t(carrierSilence_.size()));
    Mix_ChannelFinished(OnChannelFinished);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    silent_ = false;
    music_.Attach(true);
}

AudioDevice::~AudioDevice() {
    if (!silent_) {
        music_.Attach(false);
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (Slot& slot : slots_) slot = {};
        if (carrier_) Mix_FreeChunk(carrier_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    TakeFinished();
    g_current = nullptr;
}

AudioDevice* AudioDevice::Current() { return g_current; }

bool AudioDevice::Owns(Channel channel) const {
    return !silent_ && channel.index >= 0 && channel.index < kChannels &&
           slots_[channel.index].serial == channel.serial && slots_[channel.index].Held();
}

int AudioDevice::FreeIndex() const {
    int index = 0;
    while (index < kChannels && Mix_Playing(index)) ++index;
    return index;
}

Channel AudioDevice::Occupy(int index, Slot slot) {
    slot.serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    slots_[index] = std::move(slot);
    return {index, slots_[index].serial};
}

Channel AudioDevice::Play(std::shared_ptr<const Wave> wave, const PlayOptions& options) {
    if (silent_ || !wave) return {};
    ReleaseFinished();
    // A channel that is not playing cannot start on the mixer's thread, so the volume and pan set
    // here are in place before the first sample is mixed.
    const int index = FreeIndex();
    if (index == kChannels) return {};
    Mix_Volume(index, MixerVolume(options.volume));
    ApplyPan(index, options.pan);
    if (Mix_PlayChannel(index, wave->Chunk(), options.loop ? -1 : 0) < 0) return {};
    return Occupy(index, {std::move(wave), nullptr});
}

Channel AudioDevice::PlayStream(std::shared_ptr<PcmSource> source) {
    if (silent_ || !source || !carrier_) return {};
    ReleaseFinished();
    const int index = FreeIndex();
    if (index == kChannels) return {};
    Mix_Volume(index, MIX_MAX_VOLUME);
    ApplyPan(index, 0);
    // The channel's effects go when it finishes; until then the slot keeps the source alive.
    if (!Mix_RegisterEffect(index, RenderSource, nullptr, source.get())) return {};
    if (Mix_PlayChannel(index, carrier_, -1) < 0) {
        Mix_UnregisterAllEffects(index);
        return {};
    }
    return Occupy(index, {nullptr, std::move(source)});
}

void AudioDevice::Stop(Channel channel) {
    if (!Owns(channel)) return;
    Mix_HaltChannel(channel.index);
    ReleaseFinished();
}

void AudioDevice::StopAll() {
    if (silent_) return;
    Mix_HaltChannel(-1);
    TakeFinished();
    for (Slot& slot : slots_) slot = {};
}

bool AudioDevice::Playing(Channel channel) const {
    return Owns(channel) && Mix_Playing(channel.index) &&
           !(slots_[channel.index].source && slots_[channel.index].source->Ended());
}

void AudioDevice::Pause(Channel channel) {
    if (Owns(channel)) Mix_Pause(channel.index);
}

void AudioDevice::Resume(Channel channel) {
    if (Owns(channel)) Mix_Resume(channel.index);
}

bool AudioDevice::Paused(Channel channel) const { return Owns(channel) && Mix_Paused(channel.index); }

void AudioDevice::SetVolume(Channel channel, float volume) {
    if (Owns(channel)) Mix_Volume(channel.index, MixerVolume(volume));
}

void AudioDevice::SetPan(Channel channel, float pan) {
    if (Owns(channel)) ApplyPan(channel.index, pan);
}

int AudioDevice::ReleaseFinished() {
    if (silent_) return 0;
    for (int index = 0; index < kChannels; ++index)
        if (slots_[index].source && slots_[index].source->Ended()) Mix_HaltChannel(index);
    int released = 0;
    for (int index : TakeFinished()) {
        if (index < 0 || index >= kChannels) continue;
        Slot& slot = slots_[index];
        // A channel that plays again already holds its new wave; its own end will be reported.
        if (!slot.Held() || Mix_Playing(index)) continue;
        slot = {};
        ++released;
    }
    return released;
}

int AudioDevice::HeldCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.Held(); }));
}

}  // namespace vq::audio
