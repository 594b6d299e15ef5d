#pragma once
// The options file ".\Vq\Config.ini", section "Setup": the ten display options of the player's
// creature, the sound volume "Volumn" (0 sound on, -5000 off) and the text an empty security password
// stands for. Keys the client does not know and other sections stay as they are.
#include <cstdint>
#include <string>

#include "actors/Actor.h"

namespace vq {

inline constexpr int32_t kSoundOffVolume = -5000;

// "Volumn" (default 0) into SoundVolume and MusicVolume; SoundOff exactly when it is -5000.
void ReadSoundOption();
// The ten display options; a missing key or one that is not a number gives its default.
void ReadDisplayOptions(TActor::Options& options);
// The ten display options and the volume in one save: a temporary file beside the file, then a
// rename. A failed write is logged and leaves the old file as it was; false then.
bool WriteOptionsFile(const TActor::Options& options, int32_t soundVolume);
// "SecurityPasswordDefault": what goes out for an empty answer to the security-password prompt
// ("qhtob2083" when the file names none).
std::string ReadSecurityPasswordDefault();

}  // namespace vq
