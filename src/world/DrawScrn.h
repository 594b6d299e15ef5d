#pragma once
// The screen layer over every screen: which screen is current, and what is drawn over it each frame.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/Clock.h"

namespace vq {

class TScene;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;

// A countdown counting down to 0 or up to 86400, one step a second.
struct TCountdown {
    bool CountDown = true;
    uint32_t SecondTick = 0;  // the last whole second
    uint32_t StepTick = 0;    // the last step of the countdown timer
    int32_t Seconds = 0;
};

class TDrawScreen {
public:
    struct Scenes {
        TIntroScene* intro = nullptr;
        TLoginScene* login = nullptr;
        TSelectChrScene* selectChr = nullptr;
        TLoginNotice* loginNotice = nullptr;
        TPlayScene* play = nullptr;
    };

    // The screens the layer switches between (owned by the main form).
    void SetScenes(const Scenes& scenes) { scenes_ = scenes; }

    // The layer's fonts and lists are not built yet: these and the drawing steps below without a body
    // do nothing today.
    void Initialize() {}
    void Finalize() {}

    // Leaves the current screen, makes the screen of the code current and enters it; an unknown code
    // leaves and re-enters the current screen.
    void SwitchScene(int sceneCode);
    TScene* CurrentScene() const { return current_; }

    void DrawCurrentScene();
    void DrawSystemLines() {}
    void DrawHintBox() {}
    // Will clear the lines of every hint box; there are none yet.
    void HideHintBox() {}
    void DrawItemHintBox() {}
    void DrawScrollingLine() {}
    // Will empty the system and chat message lists; today it leaves the chat board's lines as they are.
    void ClearMessageLists() {}

    // Chat board: a line in its colours; a line without background goes to the second line list.
    struct TChatLine {
        std::string Text;
        uint32_t Foreground = 0;
        uint32_t Background = 0;
    };
    void AddChatLine(const std::string& text, uint32_t foreground, uint32_t background);
    std::vector<TChatLine> ChatLines;
    std::vector<std::string> SecondChatLines;
    // The countdowns of the play screen; the main form's countdown timer steps them.
    std::vector<std::unique_ptr<TCountdown>> Countdowns;
    // Leaving play: empties the countdown list.
    void ClearPlayLists() { Countdowns.clear(); }

    // ---- Lines and messages the server's world messages add (drawn by the screen layer) ----
    // Each list is bounded so that a flood of messages cannot grow it without end.
    static constexpr size_t kMaxSystemLines = 10;
    static constexpr size_t kMaxQueuedLines = 50;
    struct TSystemLine {
        std::string Text;
        uint32_t Tick = 0;
    };
    struct TScrollingLine {
        std::string Text;
        int32_t Color1 = 0;  // palette indexes
        int32_t Color2 = 0;
        int32_t Speed = 0;
    };
    struct TCenterMessage {
        int32_t Color1 = 0;  // palette indexes
        int32_t Color2 = 0;
        int32_t Value = 0;
        std::string Text;
    };
    struct TNamedCountdown {
        std::string Name;
        int32_t Value = 0;
        int32_t Seconds = 0;
    };
    std::vector<TSystemLine> SystemLines;
    std::vector<TScrollingLine> ScrollingLines;
    std::vector<TCenterMessage> CenterMessages;
    std::vector<TNamedCountdown> NamedCountdowns;
    // A system message with its time stamp; the oldest goes beyond kMaxSystemLines.
    void AddSystemLine(const std::string& text) {
        SystemLines.push_back({text, sys::TickMs()});
        if (SystemLines.size() > kMaxSystemLines) SystemLines.erase(SystemLines.begin());
    }
    void AddScrollingLine(const std::string& text, int32_t color1, int32_t color2, int32_t speed) {
        if (ScrollingLines.size() < kMaxQueuedLines) ScrollingLines.push_back({text, color1, color2, speed});
    }
    void AddCenterMessage(int32_t color1, int32_t color2, int32_t value, const std::string& text) {
        if (CenterMessages.size() >= kMaxQueuedLines) CenterMessages.erase(CenterMessages.begin());
        CenterMessages.push_back({color1, color2, value, text});
    }
    // A named countdown: a name already counting is set anew.
    void SetCountdown(int32_t value, int32_t seconds, const std::string& name) {
        RemoveCountdown(name);
        if (NamedCountdowns.size() < kMaxQueuedLines) NamedCountdowns.push_back({name, value, seconds});
    }
    void RemoveCountdown(const std::string& name) {
        std::erase_if(NamedCountdowns, [&](const TNamedCountdown& c) { return c.Name == name; });
    }

private:
    Scenes scenes_;
    TScene* current_ = nullptr;
};

}  // namespace vq
