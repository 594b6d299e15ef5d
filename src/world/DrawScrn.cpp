// The screen layer's scenes, message lists, countdowns and chat board.
#include "world/DrawScrn.h"

#include <algorithm>

#include "core/HUtil32.h"
#include "core/IntroScn.h"
#include "core/SelChrScn.h"
#include "platform/font/FontCache.h"
#include "platform/font/TextCanvas.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The chat board's colours are kept with their first and third bytes exchanged, without the top byte.
uint32_t ExchangeRedBlue(uint32_t color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// Bytes of the character at the start of the text: two for a lead byte with a byte after it.
size_t CharLength(std::string_view text, size_t at) {
    return static_cast<uint8_t>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

// The countdown that never repeats its entry: each non-zero value adds a new one.
const std::string& BettingCountdownName() {
    static const std::string name = GbkText(u8"开注计时");
    return name;
}

}  // namespace

// The chat board measures its lines with the main form's font: "宋体" of 9 points.
struct TDrawScreen::ChatMeasure {
    font::TextCanvas canvas;
};

TDrawScreen::TDrawScreen() = default;
TDrawScreen::~TDrawScreen() = default;

void TDrawScreen::SwitchScene(int sceneCode) {
    if (current_) current_->LeaveScene();
    switch (sceneCode) {
        case kSceneIntro: current_ = scenes_.intro; break;
        case kSceneLogin: current_ = scenes_.login; break;
        case kSceneSelectChr: current_ = scenes_.selectChr; break;
        case kSceneLoginNotice: current_ = scenes_.loginNotice; break;
        case kScenePlay: current_ = scenes_.play; break;
        default: break;
    }
    if (current_) current_->EnterScene();
}

bool TDrawScreen::PlayIsCurrent() const { return current_ && current_ == scenes_.play; }

bool TDrawScreen::InPlay() const { return Actors.PlayerActor && PlayIsCurrent(); }

uint32_t TDrawScreen::Palette(int32_t index) const { return palette_ ? palette_(index) : 0xFF000000u; }

void TDrawScreen::AddSystemLine(const std::string& text) {
    if (SystemLines.size() >= kMaxSystemLines) SystemLines.erase(SystemLines.begin());
    SystemLines.push_back({text, sys::TickMs()});
}

void TDrawScreen::AddScrollingLine(const std::string& text, int32_t textColorIndex, int32_t outlineColorIndex,
                                   int32_t /*unused*/) {
    if (ScrollingLines.size() >= kMaxScrollingLines) ScrollingLines.erase(ScrollingLines.begin());
    ScrollingLines.push_back({text, textColorIndex, outlineColorIndex});
}

void TDrawScreen::AddCenterMessage(int32_t outlineColorIndex, int32_t textColorIndex, int32_t /*unused*/,
                                   const std::string& text) {
    if (CenterMessages.size() >= kMaxCenterMessages) CenterMessages.erase(CenterMessages.begin() + 1);
    CenterMessages.push_back({text::GbkSafeCut(text, kMaxMessageText), textColorIndex, outlineColorIndex,
                              sys::TickMs()});
}

void TDrawScreen::SetCountdown(int32_t colorIndex, int32_t seconds, const std::string& name) {
    const uint32_t color = Palette(colorIndex);
    for (auto it = Countdowns.begin(); it != Countdowns.end(); ++it) {
        TCountdown& countdown = **it;
        if (countdown.Name != name || countdown.Color != color) continue;
        if (seconds == 0) {
            Countdowns.erase(it);
            return;
        }
        if (name != BettingCountdownName()) {
            countdown.Seconds = seconds;
            countdown.CountDown = true;
            return;
        }
    }
    const uint32_t now = sys::TickMs();
    if (Countdowns.size() >= kMaxCountdowns) Countdowns.erase(Countdowns.begin());
    Countdowns.push_back(std::make_unique<TCountdown>(
        TCountdown{seconds != 0, now, now, seconds, text::GbkSafeCut(name, kMaxMessageText), color}));
}

void TDrawScreen::RemoveCountdown(const std::string& namePrefix) {
    const int length = static_cast<int>(namePrefix.size());
    if (length == 0) return;
    auto it = std::find_if(Countdowns.begin(), Countdowns.end(),
                           [&](const auto& c) { return SameTextStart(c->Name, namePrefix, length); });
    if (it != Countdowns.end()) Countdowns.erase(it);
}

void TDrawScreen::ClearMessageLists() {
    SystemLines.clear();
    ChatLines.clear();
    ChatTopSmall = 0;
    ChatTopLarge = 0;
}

void TDrawScreen::ClearPlayLists() {
    Countdowns.clear();
    CenterMessages.clear();
}

int TDrawScreen::ChatTextWidth(const std::string& text) {
    if (!chatMeasure_) {
        chatMeasure_ = std::make_unique<ChatMeasure>();
        chatMeasure_->canvas.SetFont(font::OpenFont(GbkText(u8"宋体"), font::PointsToPixels(9)));
    }
    return chatMeasure_->canvas.MeasureText(text).width;
}

void TDrawScreen::AddChatLine(const std::string& text, uint32_t foreground, uint32_t background) {
    const bool coloured = foreground != 0 || background != 0;
    std::string rest = text;
    do {
        // The line grows one character at a time until it is wider than the board; the character that
        // overflowed stays on it.
        size_t at = 0;
        while (at < rest.size()) {
            at += CharLength(rest, at);
            if (ChatTextWidth(rest.substr(0, at)) > kChatLineWidth) break;
        }
        if (coloured) {
            ChatLines.push_back({rest.substr(0, at), ExchangeRedBlue(foreground), ExchangeRedBlue(background)});
        } else {
            if (ChatPlainLines.size() < kMaxPlainChatLines) ChatPlainLines.push_back(rest.substr(0, at));
        }
        FollowNewChatLine();
        rest = at < rest.size() ? " " + rest.substr(at) : std::string();
    } while (!rest.empty());
}

void TDrawScreen::FollowNewChatLine() {
    const int32_t smallBefore = ChatTopSmall, largeBefore = ChatTopLarge;
    if (ChatLines.size() <= kMaxChatLines) {
        const auto n = static_cast<int32_t>(ChatLines.size());
        if (n - ChatTopSmall > kSmallBoardLines) ++ChatTopSmall;
        if (n - ChatTopLarge > kLargeBoardLines) ++ChatTopLarge;
    } else {
        ChatLines.erase(ChatLines.begin());
        const auto n = static_cast<int32_t>(ChatLines.size());
        if (n - ChatTopSmall < kSmallBoardLines && ChatTopSmall > 0) --ChatTopSmall;
        if (n - ChatTopLarge < kLargeBoardLines && ChatTopLarge > 0) --ChatTopLarge;
    }
    // Link rectangles belong to the lines where they were last drawn: a scroll drops them all.
    if (ChatTopSmall != smallBefore || ChatTopLarge != largeBefore) ResetChatItemRects();
}

}  // namespace vq
