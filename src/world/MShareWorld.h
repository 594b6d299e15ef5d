#pragma once
// Shared state of the world and chat messages: the currency names, the map's title, the window
// switches the server sets, the bonus records, the timed status marks and the chat bookkeeping. Each
// record is reset by ResetGameState.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Gbk.h"

namespace vq {

// A timed status mark: its kind, when it started and how long it lasts, and the server's text for its
// hint.
struct TBuff {
    uint16_t Kind = 0;
    uint32_t StartTick = 0;
    uint32_t LengthMs = 0;
    std::string Text;

    // The time left at `now` (0 or less: ended), read from two unsigned differences so that an end
    // passed 2^31 ms or more ago still reads as passed (until the tick comes round, about 49.7 days).
    int64_t LeftMs(uint32_t now) const { return int64_t(LengthMs) - int64_t(uint32_t(now - StartTick)); }
};

struct TWorldInfo {
    static constexpr size_t kBonusRecordSize = 24;
    static constexpr size_t kMaxBuffs = 64;

    // The current map's title line.
    std::string MapTitle;
    // Drawn by the bottom bar, read by the internet button and by the stone window's painter.
    int32_t BottomBarValue = 0;
    uint8_t InternetFlag = 0;
    // The progress window of a timed action: its percentage and its text (the message body as received).
    uint8_t StoneWindowState = 0;
    std::string StoneText;
    // The group switch is GroupGuild.AllowGroup (world/MShareGroupGuild.h).
    // The minimap: shown (the server's answer to a query shows it) and its view, 1 small, 2 large.
    bool MiniMapShown = false;
    int32_t MiniMapMode = 0;
    // The overview picture the server chose for the map (below 0: none); drawn at alpha 100 instead
    // of 255 while translucent.
    int32_t MiniMapNumber = -1;
    bool MiniMapTranslucent = false;
    // The small view's player dot is lit while the blink flag is set; the flag flips every 500 ms.
    bool MiniMapBlink = false;
    uint32_t MiniMapBlinkTick = 0;
    // The cell under the mouse on the small view, and on the large view with its hover flag.
    int32_t MiniMapCellX = 0;
    int32_t MiniMapCellY = 0;
    int32_t LargeMapCellX = 0;
    int32_t LargeMapCellY = 0;
    bool LargeMapHover = false;
    // The three point records of the bonus-point message and the allocation being edited.
    std::array<std::array<uint8_t, kBonusRecordSize>, 3> BonusRecords{};
    // At most kMaxBuffs marks, one per kind.
    std::vector<TBuff> BuffList;

    void Reset() { *this = TWorldInfo{}; }
};
inline TWorldInfo WorldInfo;

// The chat bookkeeping: the last whisper targets and the character names whose lines are not shown.
struct TChatState {
    static constexpr size_t kMaxWhisperNames = 10;
    static constexpr size_t kMaxChatHistory = 100;

    std::vector<std::string> WhisperNames;
    std::vector<std::string> BlackList;

    void Reset() { *this = TChatState{}; }
};
inline TChatState Chat;

}  // namespace vq
