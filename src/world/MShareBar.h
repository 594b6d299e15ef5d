#pragma once
// Shared state of the bottom bar and its icons: what the client core's message handlers write and
// the bar, its buttons and its hints read. The timed status marks live in WorldInfo.BuffList. Reset
// by ResetGameState.
#include <array>
#include <cstdint>
#include <string>

namespace vq {

struct TBarState {
    static constexpr size_t kQuestNoticeLines = 5;

    // The attack mode's name, drawn on the bar (message 20040).
    std::string AttackModeText;
    // Set while a combo can be released (messages 6006 and 6008).
    bool ComboReady = false;
    // The glory figure drawn on its button.
    uint8_t GloryLevel = 0;
    // The hero's anger and its maximum (the anger gauge).
    int32_t HeroAnger = 0;
    int32_t HeroAngerMax = 0;
    // The notice icon's text (message 20162), sent back when the icon is clicked.
    std::string NoticeText;
    // Quest notices: the flag that makes the quest button blink, the title and the five lines with
    // their flags; reading them (the quest button) clears them all.
    bool QuestNoticeFlag = false;
    std::string QuestNoticeTitle;
    std::array<std::string, kQuestNoticeLines> QuestNoticeTexts;
    std::array<bool, kQuestNoticeLines> QuestNoticeFlags{};
    // Whether the hero button calls a hero (set) or sends it away (clear); the client core sets it.
    bool CallHeroFlag = true;
    // The title the stall window shows: the player's own stall's name once it is open, or the title
    // of the stall being viewed (`ViewedStallTitle`, set when request 1049 goes out); emptied when the
    // player asks for a stall of his own (bar button, key D).
    std::string OwnStallName;

    void Reset() { *this = TBarState{}; }
};
inline TBarState Bar;

}  // namespace vq
