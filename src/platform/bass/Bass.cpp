// The sound library's device layer: start-up on the default output device or on the silent
// device, device names, volume options. Samples, streams, music and channels are not played by
// this library yet: their functions answer failure.
#include "platform/bass/Bass.h"

#include <SDL.h>

#include <cstring>
#include <string>

#ifndef VQ_BASS_VERSION
#define VQ_BASS_VERSION 0x02030000u
#endif

namespace {

constexpr uint32_t kOptionFxVolume = 4;
constexpr uint32_t kOptionMusicVolume = 6;

struct State {
    bool ready = false;
    bool audioStarted = false;  // SDL's audio part is running for the output device
    std::string outputName;
    uint32_t fxVolume = 100, musicVolume = 100;
} g_state;

constexpr const char* kSilentName = "No sound";

// Drivers that accept an output device without there being one to hear.
bool HearableDriver(const char* driver) {
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
}

// Opens and closes the default output device: true when the machine has one that plays.
bool ProbeOutput(uint32_t freq) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = freq ? int(freq) : 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioDeviceID id = 0;
    if (HearableDriver(SDL_GetCurrentAudioDriver())) id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!id) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetAudioDeviceName(0, 0);
    g_state.outputName = name ? name : SDL_GetCurrentAudioDriver();
    SDL_CloseAudioDevice(id);
    g_state.audioStarted = true;
    return true;
}

}  // namespace

extern "C" {

uint32_t BASS_GetVersion() { return VQ_BASS_VERSION; }

// Device -1 (the default) and 1 are the output device; 0 is the silent device, always there.
int BASS_Init(int device, uint32_t freq, uint32_t, void*) {
    if (g_state.ready) return 0;
    if (device != 0) {
        if (device != -1 && device != 1) return 0;
        if (!ProbeOutput(freq)) return 0;
    }
    g_state.ready = true;
    return 1;
}

const char* BASS_GetDeviceDescription(uint32_t device) {
    if (device == 0) return kSilentName;
    if (device == 1 && g_state.audioStarted) return g_state.outputName.c_str();
    return nullptr;
}

uint32_t BASS_SetConfig(uint32_t option, uint32_t value) {
    if (option == kOptionFxVolume) {
        g_state.fxVolume = value;
        return 1;
    }
    if (option == kOptionMusicVolume) {
        g_state.musicVolume = value;
        return 1;
    }
    return 0;
}

int BASS_Free() {
    if (!g_state.ready) return 0;
    if (g_state.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_state = State{};
    return 1;
}

int BASS_Start() { return g_state.ready ? 1 : 0; }
int BASS_Stop() { return g_state.ready ? 1 : 0; }
int BASS_Pause() { return g_state.ready ? 1 : 0; }

uint32_t BASS_SampleLoad(int, const void*, uint64_t, uint32_t, uint32_t, uint32_t) { return 0; }
void* BASS_SampleCreate(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return nullptr; }
uint32_t BASS_SampleCreateDone() { return 0; }
int BASS_SampleFree(uint32_t) { return 0; }
int BASS_SampleGetInfo(uint32_t, BassSampleInfo*) { return 0; }
uint32_t BASS_SampleGetChannel(uint32_t, int) { return 0; }
uint32_t BASS_StreamCreateFile(int, const void*, uint64_t, uint64_t, uint32_t) { return 0; }
int BASS_StreamFree(uint32_t) { return 0; }
uint32_t BASS_MusicLoad(int, const void*, uint64_t, uint32_t, uint32_t, uint32_t) { return 0; }
int BASS_MusicFree(uint32_t) { return 0; }
int BASS_MusicSetAttribute(uint32_t, uint32_t, uint32_t) { return 0; }
uint32_t BASS_MusicGetAttribute(uint32_t, uint32_t) { return uint32_t(-1); }
uint32_t BASS_MusicGetOrders(uint32_t) { return uint32_t(-1); }
uint32_t BASS_MusicGetOrderPosition(uint32_t) { return uint32_t(-1); }
int BASS_ChannelGetInfo(uint32_t, BassChannelInfo*) { return 0; }
int BASS_ChannelSetAttributes(uint32_t, int, int, int) { return 0; }
uint32_t BASS_ChannelSetFlags(uint32_t, uint32_t) { return 0; }
int BASS_ChannelPlay(uint32_t, int) { return 0; }
int BASS_ChannelPause(uint32_t) { return 0; }
int BASS_ChannelStop(uint32_t) { return 0; }
uint32_t BASS_ChannelIsActive(uint32_t) { return 0; }
int BASS_ChannelIsSliding(uint32_t) { return 0; }
int BASS_ChannelSlideAttributes(uint32_t, int, int, int, uint32_t) { return 0; }
uint64_t BASS_ChannelGetLength(uint32_t) { return uint64_t(-1); }
uint64_t BASS_ChannelGetPosition(uint32_t) { return uint64_t(-1); }
int BASS_ChannelSetPosition(uint32_t, uint64_t) { return 0; }
float BASS_ChannelBytes2Seconds(uint32_t, uint64_t) { return -1; }
uint64_t BASS_ChannelSeconds2Bytes(uint32_t, float) { return uint64_t(-1); }
uint32_t BASS_ChannelGetData(uint32_t, void*, uint32_t) { return uint32_t(-1); }

}  // extern "C"
