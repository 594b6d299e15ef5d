#pragma once
// The screen layer over every screen: which screen is current, and what is drawn over it each frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

private:
    Scenes scenes_;
    TScene* current_ = nullptr;
};

}  // namespace vq
