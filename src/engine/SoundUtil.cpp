/*
 * Turns sound numbers, file names and item records into plays on SoundEngine (effects) and
 * MediaPlayer (music). LoadSoundList fills the list in which PlaySound looks up its numbers, so it
 * has to run before numbered sounds can be heard; the item and hit routines go through PlaySound
 * too. When a file is not on disk, PlaySound and MyPlaySound hand its name to the download hook,
 * and Sound.PendingSoundRequests spaces out repeated requests until a later call finds the file.
 * PlayBGM and the music routines skip a missing file without asking for it.
 */
#include "engine/SoundUtil.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Wave.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"

namespace vq::engine {

// ---- effect engine ----

TSoundEngine::TSoundEngine(audio::AudioDevice* device) : device_(device) {
    // Without a device no handler is set, so the handler can use device_ unchecked.
    if (device_) releaseTimer_.SetOnTimer([this] { device_->ReleaseFinished(); });
}

TSoundEngine::~TSoundEngine() { Clear(); }

bool TSoundEngine::EffectFile(std::string_view gbkFileName, bool loop) {
    if (!device_) return false;
    auto wave = audio::Wave::FromFile(fs::ResolvePath(gbkFileName));
    if (!wave) return false;
    audio::PlayOptions options;
    options.loop = loop;
    return bool(device_->Play(std::move(wave), options));
}

void TSoundEngine::Clear() {
    if (device_) device_->StopAll();
}

namespace {

// ---- guards and helpers ----

void Log(const std::string& text) {
    // Calling an empty std::function throws, so each hook is tested before it is called.
    if (SoundUtilHooks.log) SoundUtilHooks.log(text);
}

// Runs a routine's body; what it throws is written to the log as the routine's name.
template <class F>
void Guarded(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception&) {
        Log(name);
    }
}

bool IsDivider(char c) { return c == ':' || c == ' ' || c == '\t'; }

// Without the blanks and control characters at both ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && uint8_t(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && uint8_t(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// The next field of `rest` up to a divider (leading dividers skipped); `rest` becomes what follows
// that divider.
std::string_view NextField(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && IsDivider(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && !IsDivider(rest[end])) ++end;
    std::string_view field = rest.substr(start, end - start);
    // Only one divider is consumed: "12: wav\a.wav" yields "12" and leaves " wav\a.wav", whose
    // leading blank the next call or Trim removes.
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
    return field;
}

// A whole decimal number with an optional sign; `fallback` for anything else.
int32_t ToIntOr(std::string_view text, int32_t fallback) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no "+", hence the strip above. It stops at the first character that does
    // not fit, so "12a" leaves end short of the text and gives the fallback, as does a number
    // beyond 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

// The lines of a list file's text that are neither empty nor comments.
std::vector<std::string_view> ListLines(const std::string& content) {
    // The views point into `content`, which the caller must keep alive while it uses them.
    std::vector<std::string_view> lines;
    std::string_view rest(content);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Moving on before the checks lets them skip a line with continue; a last line without a
        // newline empties `rest` and ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The ";" must be the very first character. The CR is already gone, so a blank CR LF line
        // counts as empty.
        if (line.empty() || line.front() == ';') continue;
        lines.push_back(line);
    }
    return lines;
}

// A file that cannot be opened reads as "", so the loaders, which clear first, end up with an
// empty list.
std::string ReadGameFile(std::string_view gbkFileName) {
    std::ifstream file(fs::ResolvePath(gbkFileName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ---- requests of missing files ----

constexpr char kSellerSound[] = "wav\\seller.wav";
constexpr uint32_t kListedSoundWaitMs = 5000;
constexpr uint32_t kNamedSoundWaitMs = 3000;

bool LinkReady() {
    if (SoundUtilHooks.downloadLinkConnected && SoundUtilHooks.downloadLinkConnected()) return true;
    if (SoundUtilHooks.reconnectDownloadLink) SoundUtilHooks.reconnectDownloadLink();
    // False even when a reconnect was just asked for: its outcome is not awaited, and a later play
    // checks the link again.
    return false;
}

void SendRequest(const std::string& file) {
    if (SoundUtilHooks.requestDownload) SoundUtilHooks.requestDownload(file);
}

// Asks for the file unless it was asked for less than `waitMs` ago. With the link check, a link
// that is down is asked to reconnect instead and nothing is sent or recorded.
void RequestMissingSound(std::string_view file, uint32_t waitMs, bool checkLink) {
    auto found = std::find_if(Sound.PendingSoundRequests.begin(), Sound.PendingSoundRequests.end(),
                              [&](const SoundRequest& r) { return r.name == file; });
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFF00 to 0x100 gives
    // 0x200, or 512 ms.
    if (found != Sound.PendingSoundRequests.end() && now - found->tick <= waitMs) return;
    // Tested after the wait, so a file requested a moment ago does not cause a reconnect.
    if (checkLink && !LinkReady()) return;
    if (found == Sound.PendingSoundRequests.end()) {
        Sound.PendingSoundRequests.push_back({std::string(file), now});
    } else {
        found->tick = now;
    }
    SendRequest(std::string(file));
}

// Called once the file is there; should it go missing again, the next request is not held back by
// the old tick.
void ForgetRequest(std::string_view file) {
    auto found = std::find_if(Sound.PendingSoundRequests.begin(), Sound.PendingSoundRequests.end(),
                              [&](const SoundRequest& r) { return r.name == file; });
    if (found != Sound.PendingSoundRequests.end()) Sound.PendingSoundRequests.erase(found);
}

// ---- the rapid hit series ----

constexpr uint32_t kHitStepMs = 21;
constexpr int kHitSteps = 9;

// Plays its two sounds on each timer tick until nine ticks are done. The handler captures this, so
// the object must keep its address, which holding it by unique_ptr in HitSeriesList ensures.
class HitSeries {
public:
    HitSeries(int32_t first, int32_t second) : timer_(kHitStepMs) {
        timer_.SetOnTimer([this, first, second] {
            PlaySound(first);
            PlaySound(second);
            // Only the timer is switched off here, as destroying the series would free the handler
            // that is running; PHHitSound removes it later.
            if (++played_ == kHitSteps) timer_.SetEnabled(false);
        });
    }
    bool Done() const { return played_ == kHitSteps; }

private:
    app::Timer timer_;
    int played_ = 0;
};

// Kept for the whole run: its timers must not be destroyed after the timer registry at exit.
std::vector<std::unique_ptr<HitSeries>>& HitSeriesList() {
    static auto* list = new std::vector<std::unique_ptr<HitSeries>>;
    return *list;
}

// ---- item sounds ----

// True when the GBK text holds `part` starting at a character boundary.
bool ContainsGbk(std::string_view text, std::string_view part) {
    for (size_t i = 0; i + part.size() <= text.size();) {
        if (text.compare(i, part.size(), part) == 0) return true;
        // Stepping by whole characters avoids a false match made of one character's trail byte and
        // the next one's lead byte. A lead byte at the very end moves i past the text, which ends
        // the loop.
        i += text::IsGbkLeadByte(uint8_t(text[i])) ? 2 : 1;
    }
    return false;
}

// The result is a number for PlaySound, so it is heard only if the sound list has that entry. For
// kinds 24 and 26 the record's numbers do not decide, only the name does.
int32_t ClickSoundOf(uint8_t kind, uint8_t shape, uint8_t aux, std::string_view gbkName) {
    switch (kind) {
        case 0: return shape == 3 ? 118 : 108;
        case 5: case 6: return 111;
        case 10: case 11: return 112;
        case 15: return 116;
        case 19: case 20: case 21: return 115;
        case 22: case 23: return 113;
        case 24: case 26: {
            // Item names are GBK, so the words to search for are converted once and kept.
            static const std::string bracelet = GbkText(u8"手镯");
            static const std::string glove = GbkText(u8"手套");
            return ContainsGbk(gbkName, bracelet) || ContainsGbk(gbkName, glove) ? 117 : 114;
        }
        case 31: return aux >= 1 && aux <= 3 ? 108 : 118;
        default: return 118;
    }
}

constexpr size_t kItemNameMax = 30;
// Follows the length byte and the 30 name bytes: 1 + 30 = 31.
constexpr size_t kItemKindOffset = 31;
constexpr size_t kItemShapeOffset = 32;
constexpr size_t kItemAuxOffset = 34;

uint8_t ByteAt(std::span<const uint8_t> record, size_t offset) {
    return offset < record.size() ? record[offset] : 0;
}

// The record's name: a length byte and at most 30 characters.
std::string_view ItemName(std::span<const uint8_t> record) {
    if (record.empty()) return {};
    // The smallest limit wins, so a wrong length byte cannot read past the record: 200 in a record
    // of 20 bytes gives min(200, 30, 19) = 19.
    size_t length = std::min({size_t(record[0]), kItemNameMax, record.size() - 1});
    return std::string_view(reinterpret_cast<const char*>(record.data()) + 1, length);
}

}  // namespace

// ---- lists ----

void LoadSoundList(std::string_view gbkFileName) {
    Guarded("LoadSoundList", [&] {
        Sound.SoundList.clear();
        const std::string content = ReadGameFile(gbkFileName);
        int32_t last = 0;
        for (std::string_view rest : ListLines(content)) {
            int32_t number = ToIntOr(NextField(rest), 0);
            // Numbers must rise through the file: in 1, 5, 3, 6 the 3 is dropped. As `last` starts
            // at 0, zero, negative and unreadable numbers are dropped too.
            if (number <= last) continue;
            last = number;
            std::string_view file = Trim(rest);
            if (!file.empty()) Sound.SoundList[number] = std::string(file);
        }
    });
}

void LoadBGMusicList(std::string_view gbkFileName) {
    Guarded("LoadBGMusicList", [&] {
        Sound.BGMusicList.clear();
        const std::string content = ReadGameFile(gbkFileName);
        for (std::string_view rest : ListLines(content)) {
            std::string_view key = Trim(NextField(rest));
            // The file is a single field here, so unlike in LoadSoundList a blank or ":" inside
            // the name cuts it short.
            std::string_view file = Trim(NextField(rest));
            if (!key.empty() && !file.empty()) Sound.BGMusicList.emplace_back(key, file);
        }
    });
}

// ---- effects ----

void PlaySound(int32_t number) {
    // With the sound off a missing file is not requested either.
    if (!SoundEngine || Sound.SoundOff || number < 0) return;
    Guarded("PlaySound", [&] {
        auto entry = Sound.SoundList.find(number);
        if (entry == Sound.SoundList.end() || entry->second.empty()) return;
        const std::string& file = entry->second;
        if (fs::FileExists(file)) {
            ForgetRequest(file);
            SoundEngine->EffectFile(file, false);
        } else {
            RequestMissingSound(file, kListedSoundWaitMs, true);
        }
    });
}

void MyPlaySound(std::string_view gbkFileName) {
    Guarded("MyPlaySound", [&] {
        // This one file is exempt twice: it plays even with the sound off, and it is not requested
        // when missing.
        const bool seller = gbkFileName == kSellerSound;
        if (!fs::FileExists(gbkFileName)) {
            // Comes before the sound option is looked at, so a missing file is requested even
            // while the sound is off.
            if (!seller) RequestMissingSound(gbkFileName, kNamedSoundWaitMs, false);
            return;
        }
        if (Sound.SoundOff && !seller) return;
        ForgetRequest(gbkFileName);
        // Caught by Guarded, so the missing engine shows up in the log as "MyPlaySound".
        if (!SoundEngine) throw std::runtime_error("no sound engine");
        SoundEngine->EffectFile(gbkFileName, false);
    });
}

void PHHitSound(int32_t kind) {
    Guarded("PHHitSound", [&] {
        auto& list = HitSeriesList();
        // Finished series are swept on each call, whatever the kind. Those still running stay, so
        // several can overlap.
        std::erase_if(list, [](const auto& series) { return series->Done(); });
        if (kind == 1) list.push_back(std::make_unique<HitSeries>(57, 122));
        if (kind == 2) list.push_back(std::make_unique<HitSeries>(124, 10512));
    });
}

void PlayBGM(std::string_view gbkFileName) {
    if (Sound.SoundOff || !SoundEngine || gbkFileName.empty()) return;
    Guarded("PlayBGM", [&] {
        if (!fs::FileExists(gbkFileName)) return;
        // EffectFile returns no handle to the looping sound, so clearing every effect is the way
        // to end the previous one. The file is checked first, so a missing one leaves the current
        // sound playing.
        StopAllSounds();
        SoundEngine->EffectFile(gbkFileName, true);
    });
}

void StopAllSounds() {
    if (SoundEngine) SoundEngine->Clear();
}

// ---- music ----

void PlayMp3(std::string_view gbkFileName, bool play) {
    if (!MediaPlayer) return;
    Guarded("PlayMp3", [&] {
        if (!play) {
            MediaPlayer->StopPlay();
            return;
        }
        // These checks precede the stop, so a refused file leaves the current music running.
        // Stopping, above, works even with music disabled.
        if (!Sound.MusicEnabled || gbkFileName.empty() || !fs::FileExists(gbkFileName)) return;
        MediaPlayer->StopPlay();
        MediaPlayer->PlayFile(gbkFileName);
    });
}

void PlayMapMusic(bool play) {
    Guarded("PlayMapMusic", [&] {
        constexpr char kMusicFolder[] = ".\\Music\\";
        if (Sound.MapMusicNumber < 0) {
            // A refused name comes back as "", which PlayMp3 ignores when asked to play; when
            // stopping, the name is not used at all.
            PlayMp3(ServerSoundFile(kMusicFolder, Sound.MapMusicFile), play);
        } else {
            // Number 5 becomes ".\Music\5.mp3".
            PlayMp3(kMusicFolder + std::to_string(Sound.MapMusicNumber) + ".mp3", play);
        }
    });
}

// ---- item sounds ----

void ItemClickSound(std::span<const uint8_t> standardItem) {
    Guarded("ItemClickSound", [&] {
        // An empty record reads as kind 0, shape 0 and so clicks with sound 108.
        PlaySound(ClickSoundOf(ByteAt(standardItem, kItemKindOffset), ByteAt(standardItem, kItemShapeOffset),
                               ByteAt(standardItem, kItemAuxOffset), ItemName(standardItem)));
    });
}

// Kinds other than 0, 1 and 2 make no sound.
void ItemUseSound(int32_t kind, int32_t shape) {
    Guarded("ItemUseSound", [&] {
        if (kind == 0) PlaySound(shape == 3 ? 107 : 108);
        if (kind == 1 || kind == 2) PlaySound(107);
    });
}

// ---- names from the server ----

std::string ServerSoundFile(std::string_view folder, std::string_view gbkName) {
    // The last component, found character by character: a GBK trail byte may equal "\".
    size_t start = 0;
    for (size_t i = 0; i < gbkName.size();) {
        uint8_t c = uint8_t(gbkName[i]);
        if (text::IsGbkLeadByte(c) && i + 1 < gbkName.size()) {
            i += 2;
            continue;
        }
        // Refuses the whole name, even when the character is in a folder part that would be
        // dropped.
        if (c < 0x20 || c == ':') return {};
        ++i;
        // Ends up just after the last separator: "..\x\Boss.MP3" keeps "Boss.MP3".
        if (c == '\\' || c == '/') start = i;
    }
    std::string_view base = gbkName.substr(start);
    // Four characters or fewer leave no room for a name before the extension.
    if (base.size() <= 4) return {};
    std::string extension(base.substr(base.size() - 4));
    // Only the copy used for the comparison is lowered; the returned name keeps its case.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (extension != ".wav" && extension != ".mp3") return {};
    // Nothing is put between the two, so `folder` must bring its own trailing separator.
    return std::string(folder) + std::string(base);
}

}  // namespace vq::engine
