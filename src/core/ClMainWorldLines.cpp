// Said texts and the server's lines: what a creature says (with its emotes), chat, system and guild
// lines, centre messages, countdowns and the scrolling top line, each filtered by the speaker's
// presence and the black list.
#include "core/ClMainWorld.h"

#include <algorithm>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/social/GuildWindow.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// What message 99 does with its line, by its Series.
enum class ServerLineKind : int32_t {
    // The numbers are the message's Series values and must stay as they are. A Series not listed
    // here does nothing.
    Scrolling = 0,
    Center = 1,
    Countdown = 2,
    Chat = 3,
    System = 4,
    RemoveCountdown = 12,
};
constexpr int32_t kScrollingSpeed = 50;
// An emote number of more digits than this is no emote.
constexpr size_t kMaxEmoteDigits = 9;

// The emote of a said text: the whole text after its first "~~" as a number of 0 or more; -1 without.
int32_t EmoteInText(const std::string& text) {
    const size_t at = text.find("~~");
    if (at == std::string::npos) return -1;
    // The number must fill the rest of the text: "hi~~12" gives 12, while "~~12 ok", "~~" and
    // "~~~5" give -1.
    const std::string number = text.substr(at + 2);
    // The digit test also refuses signs and spaces, and nine digits, at most 999999999, fit in 32
    // bits.
    if (number.empty() || number.size() > kMaxEmoteDigits ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return StrToIntSafe(number, -1);
}

}  // namespace

// Upper and lower case count as the same name.
bool TWorldArea::IsBlackListed(const std::string& name) const {
    return std::any_of(chat_.BlackList.begin(), chat_.BlackList.end(),
                       [&](const std::string& listed) { return text::SameTextNoCase(listed, name); });
}

// Param holds two palette indices, the low byte first: 0x38FF gives 0xFF for lo and 0x38 for hi. A
// text whose speaker is not in the scene still goes to the chat.
void TWorldArea::ClientSaid(const TMessageHeader& msg, const std::string& text) {
    const uint32_t lo = form_.PaletteColor(msg.Param & 0xFF);
    const uint32_t hi = form_.PaletteColor((msg.Param >> 8) & 0xFF);
    TActor* speaker = form_.PlayScene().FindActorById(msg.Recog);
    if (speaker) {
        // An emote is settled before the black list is asked, and it returns before SplitSayText,
        // so the text appears only as a chat line. Both ticks and the frame are reset, so a new
        // emote starts from its beginning even if one is running.
        if (const int32_t emote = EmoteInText(text); emote >= 0) {
            const uint32_t now = sys::TickMs();
            speaker->EmoteIndex = emote;
            speaker->EmoteOn = true;
            speaker->EmoteTick = now;
            speaker->EmoteStartTick = now;
            speaker->EmoteFrame = 0;
            form_.DrawScreen().AddChatLine(text, lo, hi);
            return;
        }
        // Leaves before both the creature's say text and the chat line.
        if (IsBlackListed(speaker->UserName)) return;
        speaker->SplitSayText(text);
    }
    form_.DrawScreen().AddChatLine(text, lo, hi);
}

void TWorldArea::ClientChatLine(const TMessageHeader& msg, const std::string& text) {
    const TActor* speaker = form_.PlayScene().FindActorById(msg.Recog);
    if (speaker && IsBlackListed(speaker->UserName)) return;
    // A line needs its speaker in the scene; only the seller line may come without one.
    if (!speaker && msg.Ident != msgid::kSellerLine) return;
    // The indices are kept beside the colours because scrolling and centre lines take indices,
    // while chat lines take colours.
    const int32_t loIndex = msg.Param & 0xFF;
    const int32_t hiIndex = (msg.Param >> 8) & 0xFF;
    const uint32_t lo = form_.PaletteColor(loIndex);
    const uint32_t hi = form_.PaletteColor(hiIndex);
    TDrawScreen& screen = form_.DrawScreen();
    if (msg.Ident == msgid::kCenterOrScrollLine) {
        switch (static_cast<ServerLineKind>(msg.Series)) {
            case ServerLineKind::Scrolling:
                screen.AddScrollingLine(text, loIndex, hiIndex, kScrollingSpeed);
                break;
            case ServerLineKind::Center:
                screen.AddCenterMessage(hiIndex, loIndex, msg.Tag, text);
                break;
            case ServerLineKind::Countdown:
                // Here Param and Tag are the countdown's own values, and Param is passed whole,
                // not as colours.
                screen.SetCountdown(msg.Param, msg.Tag, text);
                break;
            case ServerLineKind::Chat:
                // The two colours go in the opposite order to the ordinary chat line below.
                screen.AddChatLine(text, hi, lo);
                break;
            case ServerLineKind::System:
                screen.AddSystemLine(text);
                break;
            case ServerLineKind::RemoveCountdown:
                screen.RemoveCountdown(text);
                break;
        }
        return;
    }
    // Stands before the test for empty text, so the guild window gets empty lines too.
    if (TFrmDlg* dialogs = Dialogs(); dialogs && msg.Ident == msgid::kGuildChatLine) dialogs->Guild().AddGuildChatLine(text);
    if (text.empty()) {
        // An empty text of this ident is an order to clear the plain lines; with the other idents
        // it is dropped.
        if (msg.Ident == msgid::kChatLineExtra) screen.ChatPlainLines.clear();
        return;
    }
    screen.AddChatLine(text, lo, hi);
    // The seller's sound needs the seller in the scene; the line itself does not.
    if (msg.Ident == msgid::kSellerLine && speaker) engine::MyPlaySound("wav\\seller.wav");
}

}  // namespace vq
