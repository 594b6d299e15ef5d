#pragma once
// The assistant settings file: the assistant settings, the eight shortcut keys and the sound switch,
// written key by key into one INI file per server and character. The program never reads it back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// The shortcuts of the main form's eight actions in the order of the file's "Hotkey" keys: a key
// code with 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt; 0 for none.
using AssistantHotkeys = std::array<uint16_t, 8>;

// ".\Config\Ko<server>_<character>\KivAssistant.ini", or ".\Config\Assistant.ini" without a character
// name. Both names enter as safe base names; "" when a character name leaves no safe name.
std::string AssistantSettingsPath(std::string_view serverName, std::string_view charName);

// Creates the Config folder and the server-and-character folder (also for an empty character name),
// then writes every setting of Assistant, the hot keys and the sound switch; other keys of the file
// stay. False when the folder or a key could not be written.
bool SaveAssistantSettings(std::string_view charName, const AssistantHotkeys& hotkeys);

}  // namespace vq
