/*
 * Declares the calls and records shared with the sound library, then names the same functions
 * again in a macro list. Samples, streams, music and channels are passed as plain uint32_t
 * handles, so the compiler cannot tell one kind from another or from an ordinary number. A load
 * call yields the handle that the matching query and free calls take. A function added here also
 * needs an entry in VQ_BASS_FUNCTIONS, or tables built from that list will lack it.
 */
#pragma once
// The sound library the engine loads at run time (libbass.so, built beside the program): the
// functions of its 2.3 interface with C linkage. The engine resolves every one of them by name.
#include <cstdint>

extern "C" {

// BASS_SampleGetInfo fills this through a pointer, so field order and widths are part of the
// binary interface: six 4-byte fields, 24 bytes without padding.
struct BassSampleInfo {
    uint32_t freq;
    uint32_t volume;
    int32_t pan;
    uint32_t flags;
    uint32_t length;
    uint32_t max;
};

// Filled by BASS_ChannelGetInfo under the same rule: four 4-byte fields, 16 bytes, in this order.
struct BassChannelInfo {
    uint32_t freq;
    uint32_t chans;
    uint32_t flags;
    uint32_t ctype;
};

uint32_t BASS_GetVersion();
int BASS_Init(int device, uint32_t freq, uint32_t flags, void* window);
const char* BASS_GetDeviceDescription(uint32_t device);
uint32_t BASS_SetConfig(uint32_t option, uint32_t value);
int BASS_Free();
int BASS_Start();
int BASS_Stop();
int BASS_Pause();
// A nonzero mem makes file the address of data in memory; zero makes it a file name.
uint32_t BASS_SampleLoad(int mem, const void* file, uint64_t offset, uint32_t length, uint32_t max, uint32_t flags);
// Creating takes two steps: this returns the buffer to fill with sample data, and
// BASS_SampleCreateDone then yields the sample handle.
void* BASS_SampleCreate(uint32_t length, uint32_t freq, uint32_t chans, uint32_t max, uint32_t flags);
uint32_t BASS_SampleCreateDone();
int BASS_SampleFree(uint32_t sample);
int BASS_SampleGetInfo(uint32_t sample, BassSampleInfo* info);
uint32_t BASS_SampleGetChannel(uint32_t sample, int onlyNew);
uint32_t BASS_StreamCreateFile(int mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
int BASS_StreamFree(uint32_t stream);
uint32_t BASS_MusicLoad(int mem, const void* file, uint64_t offset, uint32_t length, uint32_t flags, uint32_t freq);
int BASS_MusicFree(uint32_t music);
int BASS_MusicSetAttribute(uint32_t music, uint32_t attribute, uint32_t value);
uint32_t BASS_MusicGetAttribute(uint32_t music, uint32_t attribute);
uint32_t BASS_MusicGetOrders(uint32_t music);
uint32_t BASS_MusicGetOrderPosition(uint32_t music);
int BASS_ChannelGetInfo(uint32_t channel, BassChannelInfo* info);
int BASS_ChannelSetAttributes(uint32_t channel, int freq, int volume, int pan);
uint32_t BASS_ChannelSetFlags(uint32_t channel, uint32_t flags);
int BASS_ChannelPlay(uint32_t channel, int restart);
int BASS_ChannelPause(uint32_t channel);
int BASS_ChannelStop(uint32_t channel);
uint32_t BASS_ChannelIsActive(uint32_t channel);
int BASS_ChannelIsSliding(uint32_t channel);
int BASS_ChannelSlideAttributes(uint32_t channel, int freq, int volume, int pan, uint32_t time);
uint64_t BASS_ChannelGetLength(uint32_t channel);
uint64_t BASS_ChannelGetPosition(uint32_t channel);
int BASS_ChannelSetPosition(uint32_t channel, uint64_t position);
// Positions count bytes of decoded sound, not time: at 44100 Hz in 16-bit stereo, one second is
// 44100 x 2 x 2 = 176400 bytes.
float BASS_ChannelBytes2Seconds(uint32_t channel, uint64_t position);
uint64_t BASS_ChannelSeconds2Bytes(uint32_t channel, float seconds);
uint32_t BASS_ChannelGetData(uint32_t channel, void* buffer, uint32_t length);

}  // extern "C"

// Every function of the interface, for tables over all of them: X(name).
#define VQ_BASS_FUNCTIONS(X)                                                                                   \
    X(BASS_GetVersion) X(BASS_Init) X(BASS_GetDeviceDescription) X(BASS_SetConfig) X(BASS_Free) X(BASS_Start) \
    X(BASS_Stop) X(BASS_Pause) X(BASS_SampleLoad) X(BASS_SampleCreate) X(BASS_SampleCreateDone)                \
    X(BASS_SampleFree) X(BASS_SampleGetInfo) X(BASS_SampleGetChannel) X(BASS_StreamCreateFile)                 \
    X(BASS_StreamFree) X(BASS_MusicLoad) X(BASS_MusicFree) X(BASS_MusicSetAttribute) X(BASS_MusicGetAttribute) \
    X(BASS_MusicGetOrders) X(BASS_MusicGetOrderPosition) X(BASS_ChannelGetInfo) X(BASS_ChannelSetAttributes)   \
    X(BASS_ChannelSetFlags) X(BASS_ChannelPlay) X(BASS_ChannelPause) X(BASS_ChannelStop)                       \
    X(BASS_ChannelIsActive) X(BASS_ChannelIsSliding) X(BASS_ChannelSlideAttributes) X(BASS_ChannelGetLength)   \
    X(BASS_ChannelGetPosition) X(BASS_ChannelSetPosition) X(BASS_ChannelBytes2Seconds)                         \
    X(BASS_ChannelSeconds2Bytes) X(BASS_ChannelGetData)
