#pragma once
// The screen layer over every screen: which screen is current, and what is drawn over it each frame:
// in play the names, bars and numbers of the creatures, ground item names, said texts, centre
// messages and countdowns; over every screen the system lines and the scrolling top line. It also
// keeps the chat board's lines, which the bottom bar and the chat window draw.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class TActor;
class TScene;
class TClientItem;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;

// A countdown counting down to 0 or up to 86400, one step a second; its name is a format with one
// "%s" for the time text.
struct TCountdown {
    bool CountDown = true;
    uint32_t SecondTick = 0;  // the last whole second
    uint32_t StepTick = 0;    // the last step of the countdown timer
    int32_t Seconds = 0;
    std::string Name;
    uint32_t Color = 0;  // ARGB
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

    static constexpr size_t kMaxSystemLines = 10;
    static constexpr size_t kMaxScrollingLines = 10;
    static constexpr size_t kMaxCenterMessages = 5;
    static constexpr size_t kMaxChatLines = 200;
    // The plain chat lines a server can pile up (the board shows the first ones; later ones are not
    // kept), and the countdowns (the oldest goes).
    static constexpr size_t kMaxPlainChatLines = 200;
    static constexpr size_t kMaxCountdowns = 32;
    static constexpr size_t kMaxMessageText = 200;
    // Lines shown by the bottom bar's board and by the large chat window.
    static constexpr int32_t kSmallBoardLines = 6;
    static constexpr int32_t kLargeBoardLines = 21;
    // A chat line is cut when it grows wider than this.
    static constexpr int kChatLineWidth = 400;

    TDrawScreen();
    ~TDrawScreen();
    TDrawScreen(const TDrawScreen&) = delete;
    TDrawScreen& operator=(const TDrawScreen&) = delete;

    // The screens the layer switches between (owned by the main form).
    void SetScenes(const Scenes& scenes) { scenes_ = scenes; }
    // The colour table: a palette index as 0xFFRRGGBB (the main form's table).
    void SetPalette(std::function<uint32_t(int)> palette) { palette_ = std::move(palette); }

    // Hooks the main form calls when the engine has started and at its destruction; nothing to do.
    void Initialize() {}
    void Finalize() {}

    // Leaves the current screen, makes the screen of the code current and enters it; an unknown code
    // leaves and re-enters the current screen.
    void SwitchScene(int sceneCode);
    TScene* CurrentScene() const { return current_; }

    // ---- Each frame (DrawScrnOverlay.cpp, DrawScrnMessages.cpp) ----
    // The current screen, then in play the overlays of ground items and creatures, the centre
    // messages and the countdowns.
    void DrawCurrentScene();
    void DrawSystemLines();
    void DrawScrollingLine();
    void DrawCenterMessages();
    void DrawCountdowns();
    // Up to 11 lines cut from the text at "\", centred on x, 12 pixels apart (colour 0x00BBGGRR).
    void DrawNameLines(int32_t x, int32_t y, uint32_t color, const std::string& text);

    // ---- Hint boxes (DrawScrnHint.cpp) ----
    // The plain hint: head lines in yellow, the text's lines in `color` (ARGB) and outlined, foot lines
    // in white; texts divide lines at "\". The box starts at (x, y), or ends at y when above is set.
    void ShowHintBox(int32_t x, int32_t y, const std::string& text, uint32_t color, bool above,
                     const std::string& headText = {}, const std::string& footText = {});
    // The item hint of Slots.HoverItem: its description lines, its set's box from the set list, or a
    // second item's box (ItemExtras.HintSecondItem) from secondText. requirementsMet colours the
    // lines that begin with "需要". The colour and the seventh text have no effect.
    void ShowItemHintBox(int32_t x, int32_t y, const std::string& text, uint32_t color, bool above,
                         bool requirementsMet, const std::string& unused, const std::string& secondText);
    // Empties every hint line, so that neither box shows.
    void HideHintBox();
    // The plain hint box, then the location read-out (the map, the player's cell and the mouse's cell)
    // whenever the player exists.
    void DrawHintBox();
    void DrawItemHintBox();
    // The set list's lines ("Vq\Data\TzHintList.txt"); the item hint looks items up in them.
    void SetSetList(std::vector<std::string> lines) { hints_.SetList = std::move(lines); }
    struct THintBoxes {
        std::vector<std::string> HeadLines, TextLines, FootLines;
        std::vector<std::string> MainLines, SetLines, SecondLines;
        std::vector<std::string> SetList;
        int32_t X = 0, Y = 0;
        int32_t MainWidth = 0, MainHeight = 0;
        int32_t SetX = 0, SetY = 0, SetWidth = 0, SetHeight = 0;
        int32_t SecondX = 0, SecondY = 0, SecondWidth = 0, SecondHeight = 0;
        uint32_t TextColor = 0;
        bool Above = false;
        bool RequirementsMet = false;
        std::array<int32_t, 3> StarFrames{};
        uint32_t StarTick = 0;
    };
    const THintBoxes& Hints() const { return hints_; }
    // Where the plain hint box is drawn: its asked place moved inside the screen, so that a hint asked
    // near an edge shows whole.
    struct HintCorner {
        int32_t x = 0, y = 0;
    };
    HintCorner PlainHintCorner() const;

    // ---- Messages ----
    // A red line over the bottom right; the oldest of kMaxSystemLines goes.
    void AddSystemLine(const std::string& text);
    // A text for the top line, in palette colours; the oldest queued text goes beyond
    // kMaxScrollingLines. The last number has no effect.
    void AddScrollingLine(const std::string& text, int32_t textColorIndex, int32_t outlineColorIndex, int32_t unused);
    // A message in the screen's middle for 10 s; with kMaxCenterMessages held, the second oldest goes.
    // The third number has no effect.
    void AddCenterMessage(int32_t outlineColorIndex, int32_t textColorIndex, int32_t unused, const std::string& text);
    // Sets, adds or (seconds 0 on a listed name and colour) removes a countdown.
    void SetCountdown(int32_t colorIndex, int32_t seconds, const std::string& name);
    // Removes the first countdown whose name starts with the text, ignoring case.
    void RemoveCountdown(const std::string& namePrefix);
    // Leaving play or changing gate: empties the system lines and the coloured chat lines.
    void ClearMessageLists();
    // Resetting the play state: empties the countdowns and the centre messages.
    void ClearPlayLists();

    // ---- Chat board ----
    // A line in its colours (stored with their first and third bytes exchanged); a line with both
    // colours 0 goes to the plain lines. A line wider than kChatLineWidth continues on a new line that
    // begins with a blank.
    void AddChatLine(const std::string& text, uint32_t foreground, uint32_t background);
    struct TChatLine {
        std::string Text;
        uint32_t Foreground = 0;
        uint32_t Background = 0;
    };
    std::vector<TChatLine> ChatLines;
    std::vector<std::string> ChatPlainLines;
    // The first coloured line shown by the bottom bar's board and by the large chat window.
    int32_t ChatTopSmall = 0;
    int32_t ChatTopLarge = 0;

    // ---- Message lists ----
    struct TSystemLine {
        std::string Text;
        uint32_t Tick = 0;
    };
    struct TScrollingLine {
        std::string Text;
        int32_t TextColor = 0;  // palette indexes
        int32_t OutlineColor = 0;
    };
    struct TCenterMessage {
        std::string Text;
        int32_t TextColor = 0;  // palette indexes
        int32_t OutlineColor = 0;
        uint32_t Tick = 0;
    };
    std::vector<TSystemLine> SystemLines;
    std::vector<TScrollingLine> ScrollingLines;
    size_t ScrollIndex = 0;
    int32_t ScrollX = 800;
    uint32_t ScrollTick = 0;
    std::vector<TCenterMessage> CenterMessages;
    // The countdowns of the play screen; the main form's countdown timer steps them.
    std::vector<std::unique_ptr<TCountdown>> Countdowns;

private:
    // The play screen is current; InPlay also asks for the player's creature.
    bool PlayIsCurrent() const;
    bool InPlay() const;
    // The overlays of the play screen over its creatures and ground items (DrawScrnOverlay.cpp).
    void DrawGroundItemNames(const TPlayScene& play, const TActor& p);
    // Health numbers, attached animations, bars and the rising HP change of one creature.
    void DrawCreatureBars(TActor& c, const TActor& p);
    void DrawHealthBars(TActor& c);
    void DrawCreatureNames(const TPlayScene& play, const TActor& p);
    void DrawFocusedName(const TPlayScene& play);
    void DrawSaidTexts(const TPlayScene& play);
    void DrawAreaState();
    uint32_t Palette(int32_t index) const;
    // The width of a chat line as the chat board measures it.
    int ChatTextWidth(const std::string& text);
    // Keeps the board tops following the newest line; drops the oldest beyond kMaxChatLines.
    void FollowNewChatLine();

    Scenes scenes_;
    TScene* current_ = nullptr;
    std::function<uint32_t(int)> palette_;
    struct ChatMeasure;
    std::unique_ptr<ChatMeasure> chatMeasure_;
    THintBoxes hints_;
    // Item hint parts (DrawScrnHint.cpp).
    // The plain hint box, and the location read-out drawn after it whenever the player exists.
    void DrawPlainHint();
    void DrawLocation();
    void DrawHintFrame(int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawSetBox(int32_t x, int32_t y);
    void DrawItemLines(const std::vector<std::string>& lines, const TClientItem& item, int32_t x,
                       int32_t y, int32_t width, bool mainBox);
    void StepStars();
};

// The time text of a countdown: "00小时00分5秒", "1天1小时1分1秒" ... (GBK).
std::string CountdownTimeText(int32_t seconds);

}  // namespace vq
