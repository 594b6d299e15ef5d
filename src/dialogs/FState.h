#pragma once
// The dialog form: owner of every engine-drawn window of the game, from the login stage to the last
// in-game dialog. It is never shown itself; its controls form one tree under DBackground, the only
// window the window manager knows, which paints them every frame and routes the input to them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialogs/DialogWindow.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq::engine {
class TEngZvImages;
class TEngEIImages;
}

namespace vq::forms {
class Form;
}

namespace vq {

class TActor;
class TClientItem;
class TDrawScreen;
class TItemBagWindow;
class TAssistantWindow;
class TOptionsWindow;
class TUserStateWindow;
class TMerchantWindow;
class TGoodsMenuWindow;
class TSellWindow;
class TStorageWindow;
class TGroupWindow;
class TGuildWindow;
class TGuildStorageWindow;
class TGuildEditorWindow;
class TDealWindow;
class TDealNoticeWindow;
class THeroEquipPage;
class THeroMagicPage;
class THeroMeridianPage;
class THeroComboPage;
class THeroStateWindow;
class THeroValuePages;
class TGetHeroWindow;
class TMentHeroWindow;
class THeroMent2Window;
class THeroTrainingWindow;
class THeroBagWindow;
class THeroIconWindow;
class TSighIconWindow;
namespace combopage {
struct Side;
}
class TChallengeWindow;
class TChallengeNoticeWindow;
class TQuestWindow;
class TNotebookWindow;
class TRankingWindow;
class TLostItemWindow;
class TAddstarWindow;
class TItemOptWindow;
class TItemsUpWindow;
class TPlayDrinkWindow;
class TPleaseDrinkWindow;
class TMakeWineDeskWindow;
class TShopWindow;
class TStallWindow;
class TExchangeWindow;
class TSellOffWindow;
class TSellOffListWindow;
class TChestWindow;
class TMagicWindow;
class TMagicKeyWindow;
class TAdjustAbilityWindow;
class TReviveWindow;
class TStoneWindow;
class TCheckNumWindow;
class TRecoverChrWindow;
class TGemSocketWindow;
struct TMiniMapRect;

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

// The pages of the character window's two tab groups (`StatePage`, `StatePage2`).
enum StateFirstPage : uint8_t { kPageEquipment, kPageStatus, kPageAttributes, kPageSkills, kPageFifth };
enum StateSecondPage : uint8_t { kPageInnerStatus, kPageInnerSkills, kPageMeridians, kPageCombos };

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
    // Closes the NPC's dialog windows: every registered window bound to the NPC (the text window tells
    // the server when its text was shown), then the windows of the NPC's other dealings (npc/NpcDialogs.cpp).
    void CloseNpcDialogs();
    // A say text in the NPC text window (kind, and the place of a picture window); a text titled
    // "QMission" goes to the quest window's slot instead. Other windows show a notice of their own with
    // kind 0 at (0, 0) and an empty title.
    void OpenNpcDialog(int32_t kind, int32_t x, int32_t y, const std::string& title, const std::string& text);
    // Leaving play (FStatePlayReset.cpp): hides every play window and the flag-only controls of the
    // state, hero and bottom windows, moves the belt back to (290, 424), binds the state windows'
    // pictures of Data\Prguse3 again and lets every registered window reset itself.
    void ResetPlayWindows();

    // The in-game windows, in their registration order; then each by its accessor.
    const TDialogWindows& Windows() const { return windows_; }
    TUserStateWindow& UserState() const { return *userState_; }
    TItemBagWindow& ItemBag() const { return *itemBag_; }
    TMerchantWindow& MerchantDlg() const { return *merchant_; }
    TGoodsMenuWindow& GoodsMenu() const { return *goodsMenu_; }
    TSellWindow& SellWindow() const { return *sellWindow_; }
    TStorageWindow& Storage() const { return *storage_; }

    // ---- NPC trade (dialogs/trade/MerchantDialogs.cpp) ----
    // Empties the goods lists and closes the sell window (its item back to the bag).
    void ResetMerchantGoods();
    // Closes the NPC's text window and shows the goods menu beside the bag.
    void OpenBuyMenu();
    // The same for the lost-item window, which also takes the player's cell as the NPC's.
    void OpenLostItemWindow();
    // Shows the sell window in Merchant.SellDlgMode; closes it with its item back to the bag.
    void OpenSellDialog();
    void CloseSellDialog();
    TOptionsWindow& Options() const { return *options_; }
    TAssistantWindow& Assistant() const { return *assistant_; }
    TGroupWindow& Group() const { return *group_; }
    TGuildWindow& Guild() const { return *guild_; }
    TGuildStorageWindow& GuildStorage() const { return *guildStorage_; }
    TGuildEditorWindow& GuildEditor() const { return *guildEditor_; }
    TDealWindow& DealWindows() const { return *deal_; }
    TDealNoticeWindow& DealNotice() const { return *dealNotice_; }
    TChallengeWindow& ChallengeWindow() const { return *challenge_; }
    THeroEquipPage& HeroEquipPage() const { return *heroEquipPage_; }
    THeroMagicPage& HeroMagicPage() const { return *heroMagicPage_; }
    THeroMeridianPage& HeroMeridianPage() const { return *heroMeridianPage_; }
    THeroComboPage& HeroComboPage() const { return *heroComboPage_; }
    THeroStateWindow& HeroStateWindow() const { return *heroState_; }
    THeroValuePages& HeroValuePages() const { return *heroValuePages_; }
    TGetHeroWindow& GetHeroWindow() const { return *getHero_; }
    TMentHeroWindow& MentHeroWindow() const { return *mentHero_; }
    THeroMent2Window& HeroMent2Window() const { return *heroMent2_; }
    THeroTrainingWindow& HeroTrainingWindow() const { return *heroTraining_; }
    THeroBagWindow& HeroBag() const { return *heroBag_; }
    THeroIconWindow& HeroIcon() const { return *heroIcon_; }
    TSighIconWindow& SighIcon() const { return *sighIcon_; }
    TChallengeNoticeWindow& ChallengeNotice() const { return *challengeNotice_; }
    TQuestWindow& Quest() const { return *quest_; }
    TNotebookWindow& Notebook() const { return *notebook_; }
    TRankingWindow& Ranking() const { return *ranking_; }
    TLostItemWindow& LostItems() const { return *lostItems_; }
    TAddstarWindow& Addstar() const { return *addstar_; }
    TItemOptWindow& ItemOpt() const { return *itemOpt_; }
    TItemsUpWindow& ItemsUp() const { return *itemsUp_; }
    TPlayDrinkWindow& PlayDrink() const { return *playDrink_; }
    TPleaseDrinkWindow& PleaseDrink() const { return *pleaseDrink_; }
    TMakeWineDeskWindow& MakeWineDesk() const { return *makeWineDesk_; }
    TShopWindow& ShopWindow() const { return *shop_; }
    TStallWindow& StallWindow() const { return *stall_; }
    TExchangeWindow& Exchange() const { return *exchange_; }
    TSellOffWindow& SellOffWindow() const { return *sellOff_; }
    TSellOffListWindow& SellOffList() const { return *sellOffList_; }
    TChestWindow& Chest() const { return *chest_; }
    TMagicWindow& MagicWindow() const { return *magic_; }
    TMagicKeyWindow& MagicKeySelector() const { return *magicKey_; }
    TAdjustAbilityWindow& AdjustAbility() const { return *adjustAbility_; }
    TReviveWindow& Revive() const { return *revive_; }
    TStoneWindow& Stone() const { return *stone_; }
    TCheckNumWindow& CheckNum() const { return *checkNum_; }
    TRecoverChrWindow& RecoverChr() const { return *recoverChr_; }
    TGemSocketWindow& GemSocket() const { return *gemSocket_; }
    // DShopDecorate .. DShopHair, in category order.
    std::array<engine::TEngDButton*, 6> ShopCategoryTabs() const;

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
    // Shows a hidden window, hides a shown one.
    static void ToggleWindow(engine::TEngDWindow* window) { window->SetVisible(!window->Visible); }
    void ShowBottomBar(bool visible);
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

    // ---- Guild chat (FStateGuildChat.cpp): the received lines the guild window's chat page shows ----
    static constexpr size_t kMaxGuildChatLines = 500;
    std::vector<std::string> GuildChatLog;
    // Appends a line; a log grown past kMaxGuildChatLines loses its 101 oldest lines.
    void AddGuildChatLine(const std::string& text);

    // ---- Bottom bar, its buttons, icons and hints (FStateBottom*, FStateBarButtons*, FStateHudIcons*,
    // FStateBarHints*) ----
    // The bar's paint (each frame in play), its attack-mode area and which of its pixels take input.
    void DBottomDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DBottomClick(engine::TEngDConTrol* sender, int x, int y);
    void DBottomInRealArea(engine::TEngDConTrol* sender, int x, int y, bool& isRealArea);
    // The paint with the chat board and hint box of a screen layer (nullptr: without them).
    void PaintBottomBar(TDrawScreen* screen);
    // The four description lines of Slots.HoverItem and whether its owner (mode 1 the player, 2 the
    // hero) meets its requirements; the first line is empty without an item.
    void BuildItemDescription(int mode, std::array<std::string, 4>& lines, bool& usable) const;
    // The item hint of an equipment slot's item under the mouse (the wearer's requirements, mode 1) at
    // the mouse; Slots.HoverItem is empty again afterwards.
    void ShowSlotItemHint(const TClientItem& item);
    // The experience and weight figures as the bar last computed them.
    std::string BarExpText;
    std::string BarWeightText;
    // The bar's buttons.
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
    void DChgGamePwdCloseClick(engine::TEngDConTrol* sender, int x, int y);
    // Closes the start-up logo and brings back the login fields it hid.
    void DLOGOClick();
    // The hints of the bar's buttons, figures and gauges and of the acupoint buttons, through the
    // main form's screen layer; ShowBarHint works on a given one.
    void DBotMouseMove(engine::TEngDConTrol* sender, engine::ShiftState shift, int x, int y);
    void ShowBarHint(engine::TEngDConTrol* sender, int x, int y, TDrawScreen& screen);
    // The label of a bar button ("" for a control without one).
    std::string BarButtonLabel(const engine::TEngDConTrol* sender) const;
    // The hint of acupoint button `tag` (0..4) of a meridian (0..3) with `opened` points open, the
    // inner-force level the point needs and the owner's level; an empty text outside those ranges.
    struct AcupointHint {
        std::string text;
        uint32_t color = 0;
    };
    static AcupointHint AcupointHintFor(int meridian, int tag, int opened, int needLevel, int level);
    // Last accepted presses of the shop and mount buttons.
    TickStamp ShopPressTick;
    TickStamp MountPressTick;

    // State window: the tab group (0 first, 1 second) and the page of the first group.
    uint8_t StateTabGroup = 0;
    uint8_t StatePage = 0;
    int32_t MagicPageNo = 0;

    // ---- Belt, enlarged chat, emote window, chat channel and whisper picker (FStateBelt*.cpp,
    // FStateChat*.cpp) ----
    // Shows or hides the emote window; the native edits hide while it is open.
    void AutoCRYClick();
    // Shows the whisper picker over the chat line.
    void ShowWhisperPicker();
    // Shows or hides the enlarged chat window and moves the belt over it.
    void DBotFriendClick();
    // The emote chosen in the emote window's grid (0..39), which the quick-emote keys store.
    int32_t SelectedEmote = 0;
    // The font size of the chat rows.
    static constexpr uint8_t kChatFontSize = 9;
    // The chat channel (0..5) whose prefix the chat line puts before a typed text.
    uint8_t ChatChannel = 0;
    // The chat switches of the bottom bar: public chat, whispers and guild chat refused.
    bool PublicChatRefused = false;
    bool WhispersRefused = true;
    bool GuildChatRefused = true;
    // The belt buttons (Tag = belt slot 0..5): the slot's item and its stack count; a click picks the
    // item up or puts the carried one down (swapping them); a double click uses it.
    void DBelt1DirectPaint(engine::TEngDConTrol* sender);
    void DBelt1Click(engine::TEngDConTrol* sender);
    void DBelt1DblClick(engine::TEngDConTrol* sender);
    // The enlarged chat: the last 21 board lines from ChatTopLarge with their item links; a press
    // (screen coordinates) takes back a carried bag item or starts an answer to the line's sender.
    void DTalkFullDirectPaint();
    void DTalkFullMouseDown(engine::ShiftState shift, int x, int y);
    // A press on a chat area while an item is carried: a bag item goes back to the bag (and its serial to
    // the chat line); any other stays carried. False when nothing is carried.
    bool ReturnCarriedItemFromChat();
    // The mouse over a chat window (screen coordinates): the chat link under it becomes the hover
    // item; away from every link the hover item is emptied and the hint box hidden.
    void ChatLinkHover(int x, int y);
    // The emote window and its grid.
    void DWSensDirectPaint();
    void DFaceGridPaint(int col, int row, const engine::TEngIntRect& rect);
    void DFaceGridMouseMove(int col, int row);
    // The whisper picker: the partners from the newest, red when the chat line names them; a click
    // (screen coordinates) starts a whisper to the picked one.
    void DwinWisperDirectPaint();
    void DwinWisperClick(int x, int y);
    // The channel button and its picker, which closes itself after 10 s or on any click.
    void RefuseCRYClick();
    void RefuseCRYDirectPaint();
    void DWinChatModeDirectPaint();
    void DWinChatModeClick(int x, int y);
    // The chat switches: each flips its flag, shows it and tells the board or the server.
    void RefusePublicChatClick();
    void RefuseWHISPERClick();
    void RefuseguildClick();
    // ---- Character window (FStateChar*.cpp, FStateStatus*.cpp, FStateMeridian*.cpp, FStateCombo*.cpp) ----
    // The one painter of the character window (every page), then the item hint and the name lines.
    void NewPaint2();
    // A click on the window returns an item carried from the equipment; a mouse move hides the hints.
    void DStateWinClick();
    void DStateWinMouseMove();
    // Both panel buttons flip the equipment page's figure panel.
    void DPrevStateClick();
    // The tab strip: the tab group by the click's x relative to the strip.
    void DStateTabClick(int x);
    void State1Click(engine::TEngDConTrol* sender);
    void State5Click(engine::TEngDConTrol* sender);
    // Makes the second tab group's controls match StatePage2.
    void StateTab2PageChanged();
    // The inner force has been learned (the player's, or the hero's): its state window takes the
    // picture with the tab strip and shows the strip, which opens the second tab group.
    void ShowInnerForcePages(bool hero);
    // The combo-ready button follows Bar.ComboReady.
    void ShowComboReady();
    void DSWHLightDirectPaint(engine::TEngDConTrol* sender);
    void DSWWeaponMouseMove(engine::TEngDConTrol* sender);
    // Meridian page: choosing the meridian, placing its acupoint buttons, opening an acupoint and
    // training the meridian.
    void cmButtClick(engine::TEngDConTrol* sender);
    void LayoutMeridianPoints();
    void OpenmaiButt1DblClick(engine::TEngDConTrol* sender);
    void ButtChongmaiClick();
    // Combo page: the order buttons open the pop-up, whose row under the mouse (y in the window's
    // coordinates) a click applies.
    void BatterSkill1Click(engine::TEngDConTrol* sender);
    void DBatterPopMenuMouseMove(int y);
    void DBatterPopMenuClick();
    // The player's side of the combo page's shared parts.
    combopage::Side PlayerComboSide();

    int32_t StatePage2 = 0;         // second group: 0 inner-force status, 1 skills, 2 meridians, 3 combos
    uint16_t StatePanelFlip = 0;    // bit 0 chooses the equipment page's figure panel
    int32_t MagicPageTop = 0;
    int32_t InnerSkillPageNo = 0;
    uint8_t SelectedMeridian = 0;
    uint32_t MeridianTextColor = 0xFF93F4F2;
    uint8_t ComboMenuRow = 0;       // pop-up row under the mouse, 1..6, 0 none

    // ---- The press on the bar's chat area (FStateChatArea.cpp) ----
    // A press on the bottom bar (screen coordinates): a carried bag item dropped on the chat area goes
    // back to the bag; a press on a chat row starts a whisper to its sender (with Ctrl, the whole line).
    void DBottomMouseDown(engine::ShiftState shift, int x, int y);
    // ---- Minimap (FStateMiniMap.cpp) ----
    // The overview picture of a minimap number: Vq\Data\Mmap for 190..300, an interface picture for
    // some numbers from 10301, else Data\mmap; nullptr when none has a size.
    engine::TEngEIImages* MiniMapPicture(int32_t number) const;
    // The small view following the player (mode 1) or the whole map scaled into the large view, with
    // the marks, the player and the creatures around it.
    void DWMiniMapDirectPaint();
    // The map cell under the mouse (screen point) into the cell read-out.
    void DWMiniMapMouseMove(int x, int y);
    // Left button: the other view; right button: translucent or not.
    void DWMiniMapMouseDown(engine::MouseButton button);
    // Closes a shown minimap, else asks the server for it (behind the request guard, which it leaves).
    void DBotMiniMapClick(engine::TEngDConTrol* sender, int x, int y);
    // The quest button: the small view grows, the large one closes; a hidden minimap is asked for.
    void DbtMissionClick();
    void DbtActionClick();
    // The size button: the other view, with the minimap's buttons only on the small one.
    void EngDButton3Click();

private:
    // One of the NPC's lists takes the place of its text (request 1991 when the text was shown) and of
    // the sell window.
    void HideNpcTextForList();

    // The in-game windows (FStateWindows.cpp): each made, registered and bound in the order of
    // MakeWindows; the registry keeps that order for the play reset and the NPC closing.
    template <class W>
    void Register(W*& window);
    void MakeWindows();
    TDialogWindows windows_;
    TUserStateWindow* userState_ = nullptr;
    TItemBagWindow* itemBag_ = nullptr;
    TMerchantWindow* merchant_ = nullptr;
    TGoodsMenuWindow* goodsMenu_ = nullptr;
    TSellWindow* sellWindow_ = nullptr;
    TStorageWindow* storage_ = nullptr;
    TOptionsWindow* options_ = nullptr;
    TAssistantWindow* assistant_ = nullptr;
    TGroupWindow* group_ = nullptr;
    TGuildWindow* guild_ = nullptr;
    TGuildStorageWindow* guildStorage_ = nullptr;
    TGuildEditorWindow* guildEditor_ = nullptr;
    TDealWindow* deal_ = nullptr;
    TDealNoticeWindow* dealNotice_ = nullptr;
    TChallengeWindow* challenge_ = nullptr;
    TChallengeNoticeWindow* challengeNotice_ = nullptr;
    THeroEquipPage* heroEquipPage_ = nullptr;
    THeroMagicPage* heroMagicPage_ = nullptr;
    THeroMeridianPage* heroMeridianPage_ = nullptr;
    THeroComboPage* heroComboPage_ = nullptr;
    TQuestWindow* quest_ = nullptr;
    TNotebookWindow* notebook_ = nullptr;
    TRankingWindow* ranking_ = nullptr;
    TLostItemWindow* lostItems_ = nullptr;
    TAddstarWindow* addstar_ = nullptr;
    TItemOptWindow* itemOpt_ = nullptr;
    TItemsUpWindow* itemsUp_ = nullptr;
    TPlayDrinkWindow* playDrink_ = nullptr;
    TPleaseDrinkWindow* pleaseDrink_ = nullptr;
    TMakeWineDeskWindow* makeWineDesk_ = nullptr;
    TShopWindow* shop_ = nullptr;
    TStallWindow* stall_ = nullptr;
    TExchangeWindow* exchange_ = nullptr;
    TSellOffWindow* sellOff_ = nullptr;
    TSellOffListWindow* sellOffList_ = nullptr;
    TChestWindow* chest_ = nullptr;
    THeroStateWindow* heroState_ = nullptr;
    THeroValuePages* heroValuePages_ = nullptr;
    TGetHeroWindow* getHero_ = nullptr;
    TMentHeroWindow* mentHero_ = nullptr;
    THeroMent2Window* heroMent2_ = nullptr;
    THeroTrainingWindow* heroTraining_ = nullptr;
    THeroBagWindow* heroBag_ = nullptr;
    THeroIconWindow* heroIcon_ = nullptr;
    TSighIconWindow* sighIcon_ = nullptr;
    TMagicWindow* magic_ = nullptr;
    TMagicKeyWindow* magicKey_ = nullptr;
    TAdjustAbilityWindow* adjustAbility_ = nullptr;
    TReviveWindow* revive_ = nullptr;
    TStoneWindow* stone_ = nullptr;
    TCheckNumWindow* checkNum_ = nullptr;
    TRecoverChrWindow* recoverChr_ = nullptr;
    TGemSocketWindow* gemSocket_ = nullptr;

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
    // Every window but those drawn over a scene shows its plain panel while it has no picture.
    void BindPlainFaces();
    void BindSharedButtonPainter();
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
    // Belt and chat windows (FStateBelt*.cpp, FStateChat*.cpp): their events, and the chat line's
    // hooks (the channel, the board it scrolls).
    void BindBeltHandlers();
    void BindChatHandlers();
    void BindChatPickers();
    void FlipServerChatSwitch(engine::TEngDButton* button, bool& refused, int picture, int top,
                              const std::string& command);
    void BindChatLineHooks();
    void UnbindChatLineHooks();
    // The board top the chat line scrolls while no main form holds a board.
    int32_t detachedChatTop_ = 0;
    // When the channel picker was opened.
    uint32_t channelPickerTick_ = 0;
    // Character window parts.
    // The 13 slot buttons in equipment slot order; the slot of a button (-1 for another control); an
    // item carried from the equipment back into its slot.
    std::array<engine::TEngDButton*, 13> EquipSlotButtons() const;
    int32_t EquipSlotOf(const engine::TEngDConTrol* button) const;
    void ReturnTakenOffItem();
    void BindCharacterWindow();
    void BindMeridianPage();
    void BindComboPage();
    void PaintEquipmentPage(int L, int T);
    void PaintFigurePanel(int L, int T);
    void PaintStatusPages(int L, int T);
    void PaintInnerSkills(int L, int T);
    void DLiquorProgressDirectPaint(engine::TEngDConTrol* sender);
    void PaintMeridianPage(int L, int T);
    void PaintComboPage(int L, int T);
    void PaintNameLines(int L, int T);
    // The bottom bar's handlers and painters.
    void BindBottomBar();
    // Steps of the bar's paint; the background answers the top of the bar's pictures.
    int PaintBarBackground();
    void PaintPlayerFigures(TActor& player, int barTop);
    void PaintStatusMarks();
    void PaintChatRows(TDrawScreen& screen);
    void PaintHoverItemHint(TDrawScreen& screen);
    void ShowBarFigureHint(int x, int y, TDrawScreen& screen);
    void BindBarHints();
    // Painters of the bar's button faces and indicators (FStateHudIcons.cpp).
    void BindHudIcons();
    void DMyBagDirectPaint(engine::TEngDButton* button);
    void DHelpDirectPaint(engine::TEngDButton* button);
    void DInternetDirectPaint(engine::TEngDButton* button);
    void DDrunkScaleDirectPaint(engine::TEngDButton* button);
    void DButton3DirectPaint(engine::TEngDButton* button);
    void buttUseBatterDirectPaint(engine::TEngDButton* button);
    void DGloryDirectPaint(engine::TEngDButton* button);
    void DLOGODirectPaint(engine::TEngDButton* button);
    // The logo's one-second steps counted from its first frame, and whether it hid the login fields.
    uint32_t LogoStepTick = 0;
    int32_t LogoSteps = 0;
    bool LogoStarted = false;
    bool LogoHidLoginFields = false;
    void BindBarButtons();
    void BindMiniMap();
    void PaintSmallMiniMap(engine::TEngEIImages& picture, const TMiniMapRect& source);
    void PaintLargeMiniMap(engine::TEngEIImages& picture, int32_t px, int32_t py);
    void PaintMiniMapRoad(int32_t pw, int32_t ph);
    void PaintMiniMapMarks(const TMiniMapRect& source, int32_t pw, int32_t ph);
    void PaintMiniMapDots(int32_t px, int32_t py, const TMiniMapRect& source);
    // Moves and sizes the minimap to a square of the side at the drawing area's right edge.
    void PlaceMiniMap(int32_t side);
    void DbtMissionDirectPaint(engine::TEngDButton* button);

    struct NamedControl {
        const char* name;
        std::unique_ptr<engine::TEngDConTrol> control;
    };
    std::vector<NamedControl> controls_;
};

// Draws a carried item's picture centred on a point of the drawing area (the frame's last layer).
struct TMovingItem;
void DrawCarriedItem(const TMovingItem& carried, int32_t x, int32_t y);

// The belt and chat windows' helpers (FStateBelt.cpp, FStateChat.cpp): an item's picture by its
// picture number (from 5000 in the second item library); the sender's name at the start of a chat
// line; a chat board line drawn in its colours (0x00BBGGRR) as the chat windows draw it.
engine::TEngEIImages* ItemPicture(uint16_t picture);
std::string ExtractSenderName(const std::string& line);
// Shows the chat line with a text, the caret at its end, and stamps the chat line's tick.
void OpenChatLineWith(const std::string& text);
void DrawChatLineText(int32_t x, int32_t y, const std::string& text, uint32_t foreground, uint32_t background);

// The one dialog form (nullptr before its creation and after its destruction).
extern TFrmDlg* FrmDlg;

// One frame of the game for the modal loops of the dialogs (TfrmMain::RunIdleFrame), installed by
// the main form. Without it a modal loop lets the application process its messages every millisecond.
inline std::function<void()> ModalFrame;

// Names shown by the bonus-point window (nine abilities) and the emote window (40 emotes), GBK.
extern const std::array<std::string, 9> AbilityNames;
extern const std::array<std::string, 40> EmoteNames;

}  // namespace vq
