#pragma once
// The game's sounds: numbered effects from the sound list, effects by file name, the rapid hit
// series, the looping background sound of the login screens, the map's music and other music files,
// and the click and use sounds of items. File names are game paths (GBK, "\" separated).
//
// A listed sound file that is missing is asked from the resource server through a hook the client
// core installs, and played by a later call once it has arrived. Every routine but StopAllSounds
// catches its own failures and writes its name through the log hook. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Mpeg.h"
#include "platform/app/Timer.h"

namespace vq::audio {
class AudioDevice;
}

namespace vq::engine {

// The effect engine: plays a wave file at full volume, once or looping, and keeps it until it has
// finished (finished effects are let go on a 500 ms timer); Clear stops and frees every effect.
class TSoundEngine {
public:
    // The device the effects play on (it must outlive the engine); nullptr plays nothing.
    explicit TSoundEngine(audio::AudioDevice* device);
    virtual ~TSoundEngine();
    TSoundEngine(const TSoundEngine&) = delete;
    TSoundEngine& operator=(const TSoundEngine&) = delete;

    virtual bool EffectFile(std::string_view gbkFileName, bool loop);
    virtual void Clear();

private:
    audio::AudioDevice* device_;
    app::Timer releaseTimer_{500};
};

// A request for a missing sound file: its name and the tick it was last asked for.
struct SoundRequest {
    std::string name;
    uint32_t tick = 0;
};

// What the sound routines need of the rest of the client; installed by the client core.
struct SoundHooks {
    std::function<void(const std::string&)> log;               // the debug log
    std::function<void(const std::string&)> requestDownload;   // ask the resource server for a file
    std::function<bool()> downloadLinkConnected;               // is the map and sound link up
    std::function<void()> reconnectDownloadLink;               // ask that link to reconnect
};

inline SoundHooks SoundUtilHooks;

// Absent while there is no sound device; freed by their owner before the device is closed. Objects
// their owner makes and frees, not sound state: no reset touches them.
inline std::unique_ptr<TSoundEngine> SoundEngine;
inline std::unique_ptr<TMPEG> MediaPlayer;

// The sound state: the lists, the files asked for, the options and the current map's music.
struct TSoundState {
    // Entry n is the wave file of sound number n; numbers without an entry have no sound.
    std::map<int32_t, std::string> SoundList;
    // Music list: key and file name, in the order of the file.
    std::vector<std::pair<std::string, std::string>> BGMusicList;
    std::vector<SoundRequest> PendingSoundRequests;
    bool MusicEnabled = false;
    // The sound option: the volume is 0 (on) or -5000 (off), muted exactly when it is -5000.
    bool SoundOff = false;
    int32_t SoundVolume = 0;
    // The music's volume in hundredths of a decibel.
    int32_t MusicVolume = 0;
    // The current map's music: a number of ".\Music\", or the file when the number is negative.
    int32_t MapMusicNumber = 0;
    std::string MapMusicFile;
    void Reset() { *this = {}; }
};
inline TSoundState Sound;

// Each replaces its list by the file's entries.
void LoadSoundList(std::string_view gbkFileName);
void LoadBGMusicList(std::string_view gbkFileName);

void PlaySound(int32_t number);
void MyPlaySound(std::string_view gbkFileName);
// Kind 1 and 2: nine pairs of hit sounds, one pair every 21 ms, played from a timer.
void PHHitSound(int32_t kind);
void PlayBGM(std::string_view gbkFileName);
void PlayMp3(std::string_view gbkFileName, bool play);
void PlayMapMusic(bool play);
void StopAllSounds();
// The click sound of an item by its standard item record (the record's bytes; short reads as 0).
void ItemClickSound(std::span<const uint8_t> standardItem);
void ItemUseSound(int32_t kind, int32_t shape);

// A sound or music name chosen by the server, as a file of `folder`: only its last component is
// kept, and only when that is a plain name ending in ".wav" or ".mp3"; "" when refused.
std::string ServerSoundFile(std::string_view folder, std::string_view gbkName);

}  // namespace vq::engine
