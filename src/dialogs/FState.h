#pragma once
// The dialog form: owner of every engine-drawn control of the game, from the login stage to the last
// in-game dialog. It is never shown itself; its controls form one tree under DBackground, the only
// window the window manager knows, which paints them every frame and routes the input to them. The
// login screens are the form's own; each in-game window is a class of its own (dialogs/<family>/,
// registered in FStateWindows.cpp) with its handlers, painters, fields and rows of places and pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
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
class TMessageBoxWindow;
class TBottomBarWindow;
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
class TStateWindow;
class TFullChatWindow;
class TEmoteWindow;
class TWhisperPickerWindow;
class TChannelPickerWindow;
class TChatSwitches;
class TMiniMapWindow;
class TBeltWindow;
class TMagicWindow;
class TMagicKeyWindow;
class TAdjustAbilityWindow;
class TReviveWindow;
class TStoneWindow;
class TCheckNumWindow;
class TRecoverChrWindow;
class TGemSocketWindow;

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

    // Closes the NPC's dialog windows: every registered window bound to the NPC (the text window tells
    // the server when its text was shown), then the windows of the NPC's other dealings (npc/NpcDialogs.cpp).
    void CloseNpcDialogs();
    // A say text in the NPC text window (kind, and the place of a picture window); a text titled
    // "QMission" goes to the quest window's slot instead. Other windows show a notice of their own with
    // kind 0 at (0, 0) and an empty title.
    void OpenNpcDialog(int32_t kind, int32_t x, int32_t y, const std::string& title, const std::string& text);
    // Leaving play (FStatePlayReset.cpp): hides every play window and the flag-only controls of the
    // state and hero windows, binds the state windows' pictures of Data\Prguse3 again and lets every
    // registered window reset itself (the belt goes back to (290, 424) there).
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
    TMessageBoxWindow& MessageBox() const { return *messageBox_; }
    TBottomBarWindow& BottomBar() const { return *bottomBar_; }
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
    TStateWindow& StateWindow() const { return *stateWindow_; }
    TFullChatWindow& FullChat() const { return *fullChat_; }
    TEmoteWindow& EmoteWindow() const { return *emote_; }
    TWhisperPickerWindow& WhisperPicker() const { return *whisperPicker_; }
    TChannelPickerWindow& ChannelPicker() const { return *channelPicker_; }
    TChatSwitches& ChatSwitches() const { return *chatSwitches_; }
    TMiniMapWindow& MiniMap() const { return *miniMap_; }
    TBeltWindow& Belt() const { return *belt_; }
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
    // The libraries the controls' pictures were bound from.
    const DialogLibraries& Libraries() const { return imageLibraries_; }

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

    // Blink state of the HUD painters.
    int32_t Blink500 = 0;
    int32_t Blink200 = 0;
    uint32_t Blink500Tick = 0;
    uint32_t Blink200Tick = 0;

    // ---- The form's shared routines (FStateHelpers.cpp) ----
    // Advance the glow, flash and blink counters when their time has come.
    void ItemLightTimeImg();
    void ItemFlashTime();
    void typeTimeimg();
    // Hide the main form's visible native edits while a modal dialog is open, and show them again.
    void HideVisibleEdits();
    void RestoreHiddenEdits();
    // The bag's button and key: a shown bag closes; an opened one is tidied.
    void ToggleItemBag();
    // Shows a hidden window where it stands, moved only to lie whole on the screen, in front of the
    // others; hides a shown one.
    static void ToggleWindow(engine::TEngDWindow* window);
    // The painter of the small buttons whose picture shows only while pressed (or, for the shop's
    // category tabs, while their category is the current one).
    void DCloseHeroStateDirectPaint(engine::TEngDConTrol* sender);
    // Gives buttons that painter; with a caption, also the caption their plain face shows when no
    // picture is bound.
    struct CaptionedButton {
        engine::TEngDButton* button;
        const char8_t* caption;
    };
    void UsePressedFace(std::initializer_list<engine::TEngDButton*> buttons);
    void UsePressedFace(std::initializer_list<CaptionedButton> buttons);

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
    // Which side the next ring and arm ring go to when both are worn (0 right, 1 left).
    uint8_t NextArmRingSide = 0;
    uint8_t NextRingSide = 0;

    // ---- Item hints ----
    // The four description lines of Slots.HoverItem and whether its owner (mode 1 the player, 2 the
    // hero) meets its requirements; the first line is empty without an item.
    void BuildItemDescription(int mode, std::array<std::string, 4>& lines, bool& usable) const;
    // The item hint of an equipment slot's item under the mouse (the wearer's requirements, mode 1) at
    // the mouse; Slots.HoverItem is empty again afterwards.
    void ShowSlotItemHint(const TClientItem& item);
    // Closes the start-up logo and brings back the login fields it hid (FStateLogo.cpp).
    void DLOGOClick();

    // ---- What the bar's chat rows and the enlarged chat share (FStateChat.cpp) ----
    // The font size of the chat rows.
    static constexpr uint8_t kChatFontSize = 9;
    // A press on a chat area while an item is carried: a bag item goes back to the bag (and its serial to
    // the chat line); any other stays carried. False when nothing is carried.
    bool ReturnCarriedItemFromChat();
    // The mouse over a chat window (screen coordinates): the chat link under it becomes the hover
    // item; away from every link the hover item is emptied and the hint box hidden.
    void ChatLinkHover(int x, int y);
    // ---- Inner force and the combo-ready button (FStateHelpers.cpp) ----
    // The inner force has been learned (the player's, or the hero's): its state window takes the
    // picture with the tab strip and shows the strip, which opens the second tab group.
    void ShowInnerForcePages(bool hero);
    // The combo-ready button follows Bar.ComboReady.
    void ShowComboReady();

    // The magic page shown by the magic window and the character window's skill page; the page of
    // the inner-force skill page.
    int32_t MagicPageNo = 0;
    int32_t InnerSkillPageNo = 0;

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
    TStateWindow* stateWindow_ = nullptr;
    TMessageBoxWindow* messageBox_ = nullptr;
    TBottomBarWindow* bottomBar_ = nullptr;
    TFullChatWindow* fullChat_ = nullptr;
    TEmoteWindow* emote_ = nullptr;
    TWhisperPickerWindow* whisperPicker_ = nullptr;
    TChannelPickerWindow* channelPicker_ = nullptr;
    TChatSwitches* chatSwitches_ = nullptr;
    TMiniMapWindow* miniMap_ = nullptr;
    TBeltWindow* belt_ = nullptr;
    TMagicWindow* magic_ = nullptr;
    TMagicKeyWindow* magicKey_ = nullptr;
    TAdjustAbilityWindow* adjustAbility_ = nullptr;
    TReviveWindow* revive_ = nullptr;
    TStoneWindow* stone_ = nullptr;
    TCheckNumWindow* checkNum_ = nullptr;
    TRecoverChrWindow* recoverChr_ = nullptr;
    TGemSocketWindow* gemSocket_ = nullptr;

    // The native windows that lie over drawn dialogs find them through these hooks while the form
    // lives (FStateNativeHooks.cpp).
    void BindNativeWindowHooks();
    void UnbindNativeWindowHooks();
    // Every window but those drawn over a scene shows its plain panel while it has no picture.
    void BindPlainFaces();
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
    // The chat line's hooks (FStateChat.cpp): the channel, the board it scrolls.
    void BindChatLineHooks();
    void UnbindChatLineHooks();
    // The board top the chat line scrolls while no main form holds a board.
    int32_t detachedChatTop_ = 0;
    // The start-up logo's painter (FStateLogo.cpp).
    void BindLogo();
    void DLOGODirectPaint();
    // The logo's one-second steps counted from its first frame, and whether it hid the login fields.
    uint32_t LogoStepTick = 0;
    int32_t LogoSteps = 0;
    bool LogoStarted = false;
    bool LogoHidLoginFields = false;

    struct NamedControl {
        const char* name;
        std::unique_ptr<engine::TEngDConTrol> control;
    };
    std::vector<NamedControl> controls_;
};

// Draws a carried item's picture centred on a point of the drawing area (the frame's last layer).
struct TMovingItem;
void DrawCarriedItem(const TMovingItem& carried, int32_t x, int32_t y);

// The belt and chat windows' helpers (hud/BeltWindow.cpp, FStateChat.cpp): an item's picture by its
// picture number (from 5000 in the second item library); the sender's name at the start of a chat
// line.
engine::TEngEIImages* ItemPicture(uint16_t picture);
std::string ExtractSenderName(const std::string& line);
// Shows the chat line with a text, the caret at its end, and stamps the chat line's tick.
void OpenChatLineWith(const std::string& text);

// The one dialog form (nullptr before its creation and after its destruction).
extern TFrmDlg* FrmDlg;

// One frame of the game for the modal loops of the dialogs (TfrmMain::RunIdleFrame), installed by
// the main form. Without it a modal loop lets the application process its messages every millisecond.
inline std::function<void()> ModalFrame;

// Names shown by the bonus-point window (nine abilities) and the emote window (40 emotes), GBK.
extern const std::array<std::string, 9> AbilityNames;
extern const std::array<std::string, 40> EmoteNames;

}  // namespace vq
