#pragma once
// The dialog form: owner of every engine-drawn window of the game, from the login stage to the last
// in-game dialog. It is never shown itself; its controls form one tree under DBackground, the only
// window the window manager knows, which paints them every frame and routes the input to them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/EngVorn3WinCtl.h"

namespace vq::engine {
class TEngZvImages;
}

namespace vq::forms {
class Form;
}

namespace vq {

// Buttons of the message box, combined as bits.
enum MessageBoxButtons : int {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbInput = 16,  // adds a one-line text input
};

// Results of the message box.
enum MessageBoxResult : int {
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// One die of the message box's dice animation.
struct TDieRoll {
    int32_t FinalFace = 0;  // the face the server rolled
    int32_t Face = 0;       // the picture shown now
    int32_t X = 0;          // place inside the box, set every frame
    int32_t Y = 0;
    int32_t Step = 0;
    int32_t StepLimit = 0;
    uint32_t LastStepTick = 0;
};

// The picture libraries the dialog controls are bound to; nullptr for one that does not exist
// (the skin library without its file).
struct DialogLibraries {
    engine::TEngZvImages* P = nullptr;   // Data\Prguse
    engine::TEngZvImages* P2 = nullptr;  // Data\Prguse2
    engine::TEngZvImages* P3 = nullptr;  // Data\Prguse3
    engine::TEngZvImages* G = nullptr;   // Vq\GamePlan
    engine::TEngZvImages* S = nullptr;   // Vq\V-GamePlan, the skin
    engine::TEngZvImages* F = nullptr;   // Vq\Fenmolai
};
// The game's libraries, as the library set-up made them.
DialogLibraries GameDialogLibraries();

class TFrmDlg {
public:
    // Makes every control with its drawing parent and start state, builds the child lists and sets
    // the form's data.
    TFrmDlg();
    ~TFrmDlg();
    TFrmDlg(const TFrmDlg&) = delete;
    TFrmDlg& operator=(const TFrmDlg&) = delete;

    // The controls, by name (tests and diagnostics); nullptr for an unknown name.
    engine::TEngDConTrol* ControlByName(std::string_view name) const;
    size_t ControlCount() const { return controls_.size(); }

    // Places the controls for the drawing area (Screen.ScreenWidth x Screen.ScreenHeight); once, before
    // the engine starts.
    void LayoutGameDialogs();
    // Gives every control its pictures, places the login-stage windows and registers DBackground
    // as the one window of the window manager; once, when the engine has started. Without
    // arguments it works on the main form's window manager and the game's libraries.
    void AssignControlImages();
    void AssignControlImages(engine::TEngDWinManager& manager, const DialogLibraries& libraries);
    // Makes the picture bindings (and their places) that waited for a library the loader thread
    // opens: each one that can be made now and that no later binding of its control has replaced.
    // Runs by itself on the first frame after the loader has finished.
    void AssignLateImages();

    // The modal message box; runs frames until it closes and answers one of MessageBoxResult.
    int ShowMessageBox(const std::string& gbkText, int buttons);
    // Closes the NPC's dialog windows.
    void CloseNpcDialogs() {}
    // Leaving play (FStatePlayReset.cpp): hides every play window and the flag-only controls of the
    // state, hero and bottom windows, moves the belt back to (290, 424) and binds the state windows'
    // pictures of Data\Prguse3 again.
    void ResetPlayWindows();

    // The click sound of every button.
    void DLoginNewClickSound(engine::TEngDConTrol* sender, engine::TClickSound sound);

    // ---- Login window and server choice (FStateLogin.cpp) ----
    // Shows the server-selection window with one button per server of LoginStage.ServerList.
    void ShowServerSelection();
    void DLoginOkClick(engine::TEngDConTrol* sender);
    void DLoginNewClick(engine::TEngDConTrol* sender);
    void DLoginChgPwClick(engine::TEngDConTrol* sender);
    void DLoginCloseClick(engine::TEngDConTrol* sender);
    void DLogInDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    // Draws a button's face only while it is pressed (the window's picture shows it otherwise).
    void DLoginNewDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    // DSServer1 .. DSServer6: the face (the next picture while pressed) and the server's name.
    void DMsgDlgOkDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DSServer1Click(engine::TEngDConTrol* sender);
    void DSSrvCloseClick(engine::TEngDConTrol* sender);
    // Tests: when set, ShowMessageBox hands the text and buttons to this and answers its result
    // without opening the box.
    std::function<int(const std::string& gbkText, int buttons)> MessageBoxAnswerer;
    // Character selection (FStateSelChr.cpp): the selection and create-character windows.
    void DscSelect1Click(engine::TEngDConTrol* sender);
    void DscSelect1DirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DSelectChrMouseMove(engine::TEngDConTrol* sender, engine::ShiftState shift, int x, int y);
    void DccCloseClick(engine::TEngDConTrol* sender);
    void DccCloseDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DccReservedDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    // Closes the recover window and forgets the erased characters.
    void btnRecvChrCloseClick();

    // The controls, each under its name, typed by kind.
#define DLG_WINDOW(name, parent, state) engine::TEngDWindow* name = nullptr;
#define DLG_BUTTON(name, parent, state) engine::TEngDButton* name = nullptr;
#define DLG_GRID(name, parent, state) engine::TEngDGrid* name = nullptr;
#include "dialogs/FStateControls.def"

    // Native edits hidden while a modal engine dialog is open.
    std::vector<forms::Form*> HiddenEdits;

    // Message box: style and dice are one-shot settings for the next box. The caller sets
    // MsgDlgStyle, DiceCount and each die's FinalFace in DiceRolls before the call; the box that opens
    // takes them and runs on its own copy, so that settings made for another box while one is open
    // never change the open one.
    int32_t MsgDlgStyle = 1;
    std::string MsgDlgText;
    int32_t MsgDlgTextX = 0;
    int32_t MsgDlgTextY = 0;
    std::string MsgDlgInput;  // what was typed in the last box with a text input
    int32_t DiceCount = 0;
    std::array<TDieRoll, 10> DiceRolls{};
    bool DiceRolling = false;

    // Blink state of the HUD painters.
    int32_t Blink500 = 0;
    int32_t Blink200 = 0;
    uint32_t Blink500Tick = 0;
    uint32_t Blink200Tick = 0;

    // ---- Message box (FStateMsgBox.cpp) ----
    static constexpr int kMaxDice = 10;

    // The libraries the box draws from: the skin (its frames, pictures 102..104) and the item pictures
    // (the dice, 375 + face), taken from the library set-up when the form is made. A missing one
    // leaves the frame as it was, or draws no dice.
    struct MsgBoxLibraries {
        engine::TEngZvImages* skin = nullptr;
        engine::TEngZvImages* items = nullptr;
    };
    MsgBoxLibraries MsgBoxLibs;

    // The four answer buttons: the result of the button, then the box closes.
    void DMsgDlgOkClick(engine::TEngDConTrol* sender);
    void DbtCloseMsgDlgClick();
    // Enter answers a box with a single way to agree; nothing while the quit question is open.
    void DMsgDlgKeyDown(uint16_t& key, window::ShiftState shift);
    void DMsgDlgDirectPaint(engine::TEngDConTrol* sender);
    void DMsgDlgCancelDirectPaint(engine::TEngDConTrol* sender);
    bool MsgBoxOpen() const { return box_.open; }
    // The dice of the open box as they are drawn now.
    const std::array<TDieRoll, kMaxDice>& RollingDice() const { return box_.dice; }

    // ---- The form's shared routines (FStateHelpers.cpp) ----
    // Advance the glow, flash and blink counters when their time has come.
    void ItemLightTimeImg();
    void ItemFlashTime();
    void typeTimeimg();
    // Hide the main form's visible native edits while a modal dialog is open, and show them again.
    void HideVisibleEdits();
    void RestoreHiddenEdits();
    void ToggleStateWindow();
    void ToggleItemBag();
    void ShowBottomBar(bool visible);
    void OpenAdjustAbility();
    // The painter of the small buttons whose picture shows only while pressed (or, for the shop's
    // category tabs, while their category is the current one).
    void DCloseHeroStateDirectPaint(engine::TEngDConTrol* sender);
    // Makes the state window's first tab group match StatePage.
    void StatePageChanged();

    // ---- The carried item (FStateCarriedItem.cpp) ----
    // Puts the carried item back where it came from; with nothing carried only tidies the bag.
    void ReturnCarriedItem();
    void ReturnCarriedHeroItem();
    // Drops the carried item on the ground (request 1000, the hero's 5052) and keeps a copy until the
    // server answers.
    void DropCarriedItem();
    void DropCarriedHeroItem();
    // A press on the game picture that no window took: carried gold asks for an amount, a carried bag
    // or belt item is dropped; the press is taken while anything is carried.
    void DBackgroundBackgroundClick(engine::TEngDConTrol* sender);
    // Puts the carried item on through the equipment slot of its kind (owner 1 the player); index
    // must be -1, the carried item.
    void EquipCarriedItem(int owner, int index);
    // An equipment slot button: puts the carried item on (request 1003) or takes the slot's item
    // off into the mouse (FStateEquipSlots.cpp).
    void DSWWeaponClick(engine::TEngDConTrol* sender);
    // Which side the next ring and arm ring go to when both are worn (0 right, 1 left).
    uint8_t NextArmRingSide = 0;
    uint8_t NextRingSide = 0;
    // Raised while EquipCarriedItem runs a slot click for an item taken from the bag.
    bool EquipFromBag = false;

    // ---- Bottom bar, its buttons, icons and hints (FStateBottom*, FStateBarButtons*, FStateHudIcons*,
    // FStateBarHints*) ----
    // The bar's paint (each frame in play), its attack-mode area and which of its pixels take input.
    void DBottomDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DBottomClick(engine::TEngDConTrol* sender, int x, int y);
    void DBottomInRealArea(engine::TEngDConTrol* sender, int x, int y, bool& isRealArea);
    // The bar's buttons. A button whose window is not built yet writes so to the debug log and opens
    // nothing.
    void DMyStateClick(engine::TEngDConTrol* sender, int x, int y);
    void DMyBagClick(engine::TEngDConTrol* sender, int x, int y);
    void DMyMagicClick(engine::TEngDConTrol* sender, int x, int y);
    // DOption and DHelp: open the own stall.
    void DOptionClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotGroupClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotTradeClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotGuildClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotMemoClick(engine::TEngDConTrol* sender, int x, int y);
    void DInternetClick(engine::TEngDConTrol* sender, int x, int y);
    void DbtMessageClick(engine::TEngDConTrol* sender, int x, int y);
    void CharacterSrankingClick(engine::TEngDConTrol* sender, int x, int y);
    void CallHeroClick(engine::TEngDConTrol* sender, int x, int y);
    void DCallFHeroClick(engine::TEngDConTrol* sender, int x, int y);
    void HeroStateClick(engine::TEngDConTrol* sender, int x, int y);
    void HeroPackageClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotLogoutClick(engine::TEngDConTrol* sender, int x, int y);
    void DBotExitClick(engine::TEngDConTrol* sender, int x, int y);
    void DSighIconClick(engine::TEngDConTrol* sender, int x, int y);
    void DChgGamePwdCloseClick(engine::TEngDConTrol* sender, int x, int y);
    // Last accepted presses of the shop and mount buttons.
    uint32_t ShopPressTick = 0;
    uint32_t MountPressTick = 0;

    // State window: the tab group (0 first, 1 second) and the page of the first group.
    uint8_t StateTabGroup = 0;
    uint8_t StatePage = 0;
    int32_t MagicPageNo = 0;

private:
    // What the open box runs with: taken from the one-shot settings when it opens.
    struct OpenBox {
        bool open = false;
        int diceCount = 0;
        std::array<TDieRoll, kMaxDice> dice{};
        bool diceDoneSent = false;  // request 1076 has gone out for this box
        int diceDoneCount = 0;      // finished-die checks before it
    };
    // Binds the box's handlers and painters.
    void BindMsgBoxEvents();
    // The native windows that lie over drawn dialogs find them through these hooks while the form
    // lives (FStateNativeHooks.cpp).
    void BindNativeWindowHooks();
    void UnbindNativeWindowHooks();
    void BindSharedButtonPainter();
    // DShopDecorate .. DShopHair, in category order.
    std::array<engine::TEngDButton*, 6> ShopCategoryTabs() const;
    // Frame picture, size and text origin of a style, and where its button row starts.
    void ApplyMsgBoxStyle(int style, int& rowLeft, int& rowTop);
    void PlaceMsgBoxButtons(int buttons, int rowLeft, int rowTop);
    void ShowMsgBoxInput();
    void AdvanceDice();
    // Hides the box with a result.
    void CloseMsgBox(int result);

    OpenBox box_;

    // Control pictures (FStateImages.cpp): the libraries of the assignment, the conditional
    // bindings still waiting for their picture (by table row), and the row each control was last
    // bound by.
    DialogLibraries imageLibraries_;
    std::vector<size_t> lateImageRows_;
    std::unordered_map<const engine::TEngDConTrol*, size_t> boundImageRow_;
    bool lateImagesDue_ = false;

    enum StartState : uint8_t { kShown = 0, kHidden = 1, kFloating = 2 };
    template <class T>
    T* Make(const char* name, engine::TEngDConTrol* parent, int state);
    void FormCreate();
    // Gives the buttons whose click sound is not csNorm their kind.
    void AssignClickSounds();
    // Binds the events of the login window and the server-selection window.
    void BindLoginDialogs();
    void BindSelectChrHandlers();
    void BindCarriedItemHandlers();
    // The bottom bar's handlers and painters.
    void BindBottomBar();
    void BindBarButtons();
    // Whether a window that is to be shown has its painter; logs "window not built yet" otherwise.
    bool WindowBuilt(const engine::TEngDWindow* window, const char* button) const;

    struct NamedControl {
        const char* name;
        std::unique_ptr<engine::TEngDConTrol> control;
    };
    std::vector<NamedControl> controls_;
};

// Draws a carried item's picture centred on a point of the drawing area (the frame's last layer).
struct TMovingItem;
void DrawCarriedItem(const TMovingItem& carried, int32_t x, int32_t y);

// The one dialog form (nullptr before its creation and after its destruction).
extern TFrmDlg* FrmDlg;

// One frame of the game for the modal loops of the dialogs (TfrmMain::RunIdleFrame), installed by
// the main form. Without it a modal loop lets the application process its messages every millisecond.
inline std::function<void()> ModalFrame;

// Names shown by the bonus-point window (nine abilities) and the emote window (40 emotes), GBK.
extern const std::array<std::string, 9> AbilityNames;
extern const std::array<std::string, 40> EmoteNames;

}  // namespace vq
