#pragma once
// The main form: the game's window and owner of what the client does at run time: the engine and its
// callbacks, the screens, the connection state and the player's input.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Grobal2.h"
#include "core/JSocket.h"
#include "core/LauncherBlock.h"
#include "core/MachineIdentity.h"
#include "core/MessageArea.h"
#include "core/UiImages.h"
#include "dialogs/TickGuard.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/app/Timer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/window/Window.h"
#include "world/MapUnit.h"

namespace vq::app {
class Application;
}

namespace vq {

// The player's input works on creatures and magics.
class TActor;
class TClientMagic;

class TDrawScreen;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;
class TClientItem;
class TActor;
struct TDropItem;
class IMapCells;
class TClientMagic;
class ResourceLinks;
class TChatArea;
class TCraftArea;
class TDownloadsArea;
class TLoginArea;
class TMeridianArea;
class TPlayerInput;

struct TSkillDesc {
    std::string name;
    std::string second;
    std::string description;
};

struct TItemDesc {
    std::string name;
    std::string description;
};

// What the main form is made with: the program's window, the launcher's settings and the command line.
struct MainFormSetup {
    std::unique_ptr<window::Window> window;
    TLauncherBlock launcher;
    std::string tagArgument;  // the third command-line argument, or empty
};

class TfrmMain : public IGameLink {
public:
    explicit TfrmMain(MainFormSetup setup);
    virtual ~TfrmMain();
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void AppException(const std::exception& e);

    // Window input and window commands, as the application loop delivers them.
    void HandleWindowEvent(const window::WindowEvent& event);
    // Hands the double click to the drawn windows (the other input reaches them through the form's
    // mouse and key handlers).
    void RouteToDrawnWindows(const window::WindowEvent& event);
    void WMSysCommand(uint32_t command);
    // The thread keyboard hook: false when the event was taken (Alt then Tab minimises the window).
    bool KeyboardHookProc(uint16_t key);

    void ConfirmExitGame();
    void LoadDescriptionLists();

    // ---- Message box ----
    // The game window's key down, after the native windows: the drawn windows first; Enter and Esc
    // then go to the message box while it is shown (ClMainInput.cpp).
    void FormKeyDown(uint16_t& key, window::ShiftState shift);
    // Request 1076: the dice of the message box have stopped.
    void SendDiceDone();

    // Frame: the engine's callbacks and the idle pump.
    bool EngineFrame();
    bool RenderFrame();
    void AppIdle(bool& done);
    void RunIdleFrame();

    // Connection (ClMainNet.cpp). Requests: "#" + counter + payload + "!" on the game socket, nothing
    // while it is closed; mode 2 writes the counter modulo 10.
    void SendFrame(const std::string& payload, int counterMode) override;
    void SendFrameText(const std::string& text);
    void SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) override;
    int32_t SessionNumber() const override { return Session; }
    // What CmdTimer does next.
    enum class StageCommand : uint8_t { CloseSocket, ToSelectionGate, QueryCharacters };
    void SetStageCommand(StageCommand command);
    void ConfirmLogout();
    void ResetPlayWindows();
    void ClearGroundItems();
    void ResetForSelection();
    void ResetForGameGate();
    // Received text not yet cut into frames.
    size_t PendingReceiveText() const;

    // Server messages (ClMainDecode.cpp): one payload, the text between "#" and "!".
    void DecodePacket(const std::string& payload);
    // The debug-log lines of a message without an arm, written only in play. An arm whose handler is
    // not built yet writes them too.
    void LogUnhandledMessage(const TMessageHeader& msg);

    // Login and selection (ClMainHandlers.cpp).
    void SendQueryChrList(int32_t flag);
    void SendGameGateLogin();
    // The arm of a login-stage message; false when the payload ends after it.
    bool ClientLoginStageMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetPasswdSuccess(const std::string& body);
    void ClientGetStartPlay(const std::string& body);
    void ClientGetReconnect(const std::string& body);
    void ClientGetServerClosing();
    // A map change starts: only its message 634 is taken until the change is complete.
    void ClientGetMapChanging();
    // Character selection (ClMainSelChr.cpp): the selection gate's requests and messages.
    TSelectChrScene* SelectChrScene() { return selectChrScene_.get(); }
    void SendCreateChr(const std::string& account, const std::string& name, int32_t hair, int32_t job, int32_t sex);
    void SendEraseChr(const std::string& name);
    void SendStartChr(const std::string& name);
    void SendQueryDelChr();
    void SendResDelChr(const std::string& name);
    // The arm of a selection-gate message; other idents pass.
    void ClientSelectChrMessage(const TMessageHeader& msg, const std::string& body);
    // The account's characters: two groups of name/job/hair/level/sex.
    void ClientGetCharacterList(const std::string& text);
    // The erased characters: count entries of name/job/hair/level/sex.
    void ClientGetReceiveDelChrs(const std::string& text, int32_t count);
    // Arms of the main switch: creatures, map and world, items (their files below).
    void ClientCreatureMessage(const TMessageHeader& msg, const std::string& body);
    void ClientMapWorldMessage(const TMessageHeader& msg, const std::string& body);
    void ClientItemMessage(const TMessageHeader& msg, const std::string& body);
    // The other character's state view (751), the revive window (6047) and the progress window (6065)
    // (ClMainStateWindows.cpp); the revive window's request (1060: 1 on the spot, 2 in the city) and the
    // check-number window's request (20099).
    void ClientStateWindowMessage(const TMessageHeader& msg, const std::string& body);
    void SendRevive(uint8_t place);
    void SendChangeCheckNum();
    // The arm of the idents that change nothing the client reads.
    void ClientQuietMessage(const TMessageHeader&, const std::string&) {}
    // Message 50: the player's own creature; play starts (ClMainCreatures.cpp).
    void ClientEnterPlay(const TMessageHeader& msg, const std::string& body);

    // ---- NPC (ClMainNpc.cpp) ----
    void ClientNpcMessage(const TMessageHeader& msg, const std::string& body);
    // Request 1011: a command of the NPC's texts. Commands beginning "@@@" ask "yes or no" first,
    // those beginning "@@" ask for a text or a number, which goes out after the command and a CR.
    void SendNpcDialogChoice(int32_t npcId, const std::string& command);
    // Request 1991: the NPC text window was closed.
    void SendNpcDialogClose();
    // What the NPC pays for an item, and what its repair costs.
    void SendSellPriceQuery(int32_t npcId, const TClientItem& item);
    void SendRepairCostQuery(int32_t npcId, const TClientItem& item);
    // Selling (1013), storing (1031), taking back (1032) and handing in (1067) an item at the NPC.
    void SendItemSell(int32_t npcId, const TClientItem& item);
    void SendItemStore(int32_t npcId, const TClientItem& item);
    void SendItemTakeBack(int32_t npcId, const TClientItem& item);
    void SendItemSubmit(int32_t npcId, const TClientItem& item);
    // ---- NPC goods, sale, repair, storage and lost items (ClMainNpcTrade.cpp) ----
    // The arm of those messages; false for an ident that is none of them.
    bool ClientNpcTradeMessage(const TMessageHeader& msg, const std::string& body);
    void SendItemRepair(int32_t npcId, const TClientItem& item);
    // Buys goods: the goods number (a detailed list's serial) split in two halves, the count's low 16 bits.
    void SendItemBuy(int32_t npcId, const std::string& goodsName, int32_t goodsNumber, int32_t count);
    void SendItemListQuery(int32_t npcId, int32_t page);
    void SendItemMake(int32_t npcId, const std::string& goodsName);
    void SendLostItemRedeem(int32_t npcId, int32_t number, const std::string& itemName);
    void SendLostItemPage(int32_t npcId, int32_t page);
    // ---- Groups and guilds (ClMainGroupGuild.cpp) ----
    void ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body);
    // Message 5073: the guild-log server's address; 213: a guild storage page.
    void ClientGuildLogServer(const TMessageHeader& msg, const std::string& address);
    void ClientGuildStoragePage(const TMessageHeader& msg, const std::string& body);
    // Group requests: the allow switch (1019), the create mark and a group with its first member (1020),
    // an invitation (1021) and a removal (1022); a request naming nobody is not sent.
    void SendGroupAllow(bool allow);
    void SendGroupCreateMark();
    void SendGroupCreate(const std::string& name);
    void SendGroupAddMember(const std::string& name);
    void SendGroupRemoveMember(const std::string& name);
    // Guild requests: home page (1036), member list (1037), adding and removing a member (1038, 1039;
    // the name trimmed, nothing for an empty one), the notice and the rank lines (1040, 1041).
    void SendGuildHomePage();
    void SendGuildMemberQuery();
    void SendGuildMemberAdd(const std::string& name);
    void SendGuildMemberRemove(const std::string& name);
    void SendGuildNoticeUpdate(const std::string& text);
    void SendGuildGradeUpdate(const std::string& text);
    // Guild storage: a page or list of a kind (1070), putting into a category (1071), claiming (1072),
    // donating or moving back (1073), gold (1074), contribution points (1075), the settings (20174).
    void SendGuildSubRequest(int32_t page, int32_t kind);
    void SendGuildStoragePut(int32_t kind, int32_t serial, int32_t value, const std::string& text);
    void SendGuildStorageClaim(int32_t serial);
    // A guild storage item carried onto the bag is claimed into it (1072).
    void SendGuildStorageClaimToBag(int32_t serial);
    void SendGuildDonate(int32_t serial, int32_t mode);
    void SendGuildStorageCount(int32_t amount);
    void SendGuildContribution(int32_t points);
    void SendGuildStorageSettings();
    // A request whose body is the name, only when there is one.
    void SendNamedIfAny(uint16_t ident, const std::string& name);
    // ---- Deal (ClMainDeal.cpp) ----
    // Also the requests to trade (6045) and to wager (6046) of another player.
    void ClientDealMessage(const TMessageHeader& msg, const std::string& body);
    // Accepting another player's request to trade (1057) or to wager (1059): the asking player's name.
    void SendDealAccept(const std::string& name);
    void SendChallengeAccept(const std::string& name);
    // The own offer: an item added (1026) or withdrawn (1027), the deal cancelled (1028), the new gold
    // total on the table (1029), the offer confirmed (1030).
    void SendDealAddItem(const TClientItem& item);
    void SendDealRemoveItem(const TClientItem& item);
    void SendDealCancel();
    void SendDealGold(int32_t amount);
    void SendDealConfirm();
    // ---- Wager (ClMainChallenge.cpp) ----
    void ClientChallengeMessage(const TMessageHeader& msg, const std::string& body);
    // An item staked (20116); an own stake carried onto the bag is withdrawn (20120).
    void SendAddChallengeItem(const TClientItem& item);
    void SendDelChallengeItem(const TClientItem& item);
    // The wager cancelled (20124), the new gold (20126) and diamond (20130) stakes, confirmed (20134).
    void SendCancelChallenge();
    void SendChangeChallengeGold(int32_t amount);
    void SendChangeChallengeDiamond(int32_t amount);
    void SendChallengeEnd();
    // ---- Stalls and the item shop (ClMainStallShop.cpp) ----
    // The shop and the exchange window; the stalls, the consignment sale and the chest wheel in turn.
    void ClientStallShopMessage(const TMessageHeader& msg, const std::string& body);
    void ClientStallMessage(const TMessageHeader& msg, const std::string& body);
    void ClientSellOffMessage(const TMessageHeader& msg, const std::string& body);
    void ClientChestMessage(const TMessageHeader& msg, const std::string& body);
    // A request with a text body.
    void SendMarketRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                           const std::string& body);
    // A shop page (9000) and a purchase (9002, the category in all four numbers, the name as body).
    void SendShopQuery(int32_t page, int32_t category);
    void SendShopBuy(int32_t category, const std::string& name);
    // The own stall: an item offered at a price (5064), its name (5064 Series 2), closed (5069); an
    // item bought from another player's stall (5068).
    void SendStallAddItem(int32_t serial, int32_t price);
    void SendStallName(const std::string& name);
    void SendStallClose();
    void SendStallBuy(int32_t serial, int32_t price);
    // The exchange window: an item put in (5073; 0 closes it), taken out (5075), confirmed (5074).
    void SendWinMItemPut(int32_t serial);
    void SendWinMItemTake(int32_t serial);
    void SendWinMItemConfirm();
    void SendGameGirdExchange(int32_t amount);
    // The consignment offer: an item added (23002) or carried onto the bag to be taken back (23007),
    // cancelled (23012), made (23015); the listing withdrawn (23024), refused (23025), bought (23026).
    void SendSellOffAddItem(const TClientItem& item);
    void SendSellOffRemoveItem(const TClientItem& item);
    void SendSellOffCancel();
    void SendSellOffConfirm();
    void SendSellOffListCancel();
    void SendSellOffBuyCancel();
    void SendSellOffBuy();
    // The chest wheel: the key dropped on the chest (20027), a spin (20028), the prize taken (20031).
    void SendChestKey(int32_t chestSerial, int32_t keySerial);
    void SendChestSpin();
    void SendChestTakePrize();
    // ---- Features (ClMainFeature.cpp, ClMainFeatureEffects.cpp, ClMainRanking.cpp) ----
    void ClientFeatureMessage(const TMessageHeader& msg, const std::string& body);
    // Message 716: the server's one-off effect of a kind on a cell (each kind with its guard interval).
    void ShowCellEffect(int32_t kind, int32_t cellX, int32_t cellY);
    // Message 2500: a page of a ranking board.
    void ClientRankingMessage(const TMessageHeader& msg, const std::string& body);
    // Request 3500: a page of a ranking board (Recog the page, -1 the player's own; Param the group,
    // Tag the kind).
    void SendRankingQuery(int32_t page, int32_t group, int32_t kind);
    // Message 8003: shows the game-password window; the body is not used.
    void OpenGamePasswordDialog(const std::string& body);
    // Message 6072: the server ends the client; the same orderly stop as closing the window (the bag
    // cache, the game socket, one log line). Tests replace it.
    std::function<void()> StopClient = [this] { StopClientOrderly(); };
    void StopClientOrderly();
    // ---- The companion hero (ClMainHero*.cpp) ----
    void ClientHeroMessage(const TMessageHeader& msg, const std::string& body);
    // The hero comes, looks, leaves or is removed (5001, 5004, 5005, 20021), its marks and effects.
    void HeroPresenceMessage(const TMessageHeader& msg, const std::string& body);
    // Its ability block, secondary values, weights, experience, level and rage.
    void HeroValueMessage(const TMessageHeader& msg, const std::string& body);
    // Its magics (5037, 5038, 5039, 5046).
    void HeroMagicMessage(const TMessageHeader& msg, const std::string& body);
    // Its equipment, bag and the answers to the hero item requests (ClMainHeroItems.cpp).
    void HeroItemMessage(const TMessageHeader& msg, const std::string& body);
    void HeroBagChangeMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetHeroBagItems(const TMessageHeader& msg, const std::string& body);
    // The retrieval, assessment and training lists (ClMainHeroLists.cpp).
    void HeroListMessage(const TMessageHeader& msg, const std::string& body);
    // Requests: the hero's magic key (1046), a stored hero retrieved by its selector (20069), the
    // automatic defence (20151), the deputy hero's job (26007), the assessment query (26008) and
    // confirmation (26009), and the deputy hero's training (26010).
    void SendHeroMagicKeyChange(uint16_t magicId, uint8_t key);
    void SendRetrieveHero(uint8_t selector, const std::string& name);
    void SendHeroAutoOpenDefence(int32_t value);
    void SendDeputyHeroJob();
    void SendQueryAssessHero();
    void SendAssessMentHero();
    void SendTrainingHero();
    // ---- Drinking game and brewing (ClMainDrink.cpp) ----
    void ClientDrinkMessage(const TMessageHeader& msg, const std::string& body);
    // The wine in the sell dialog's spot handed to the NPC (20072).
    void SendOfferWine(int32_t npcId, const TClientItem& item);
    // A link of the drinking texts (20077); "@@@对方" and "@@@自己" choose who drinks the picked jar.
    void SendDrinkChoice(int32_t npcId, const std::string& command);
    // Who drinks the jar (20083): side 1 the NPC, 0 the player; flag 1 the player chose, 0 the roulette.
    void SendDrinkTarget(int32_t npcId, int32_t side, uint8_t flag);
    // The chosen hand thrown (20080).
    void SendPlayFist(int32_t npcId, uint8_t hand);
    // The two wines of the invitation (20088).
    void SendPleaseDrink();
    // The brewing desk's ingredients (20104); nothing while a required slot is empty.
    void SendMakeWineItems();
    // A text of the drinking windows set locally: the NPC it is for, kind 1 upper or 2 lower.
    void ShowDrinkText(int32_t npcId, int32_t kind, const std::string& text);

    // ---- Message areas, each in core/ClMain<Area>.h: made with the form, given out here ----
    TChatArea& ChatArea() { return *chatArea_; }
    TCraftArea& CraftArea() { return *craftArea_; }
    TDownloadsArea& DownloadsArea() { return *downloadsArea_; }
    TLoginArea& LoginArea() { return *loginArea_; }
    TMeridianArea& MeridianArea() { return *meridianArea_; }
    // The player's input in play (core/ClMainInput.h): the form hands the window's events on to it.
    TPlayerInput& PlayerInput() { return *playerInput_; }

    // The login fields' Enter and the login button: the login screen submits the typed account.
    void SubmitLogin();
    TLoginScene& LoginScene() { return *loginScene_; }

    // Shared services.
    uint32_t PaletteColor(int index) const;     // 0xFFRRGGBB
    uint32_t PaletteColorBGR(int index) const;  // 0x00BBGGRR

    // Interface pictures not in image libraries, by slot; nullptr out of range or without an engine.
    engine::TEngEIImages* UiImages(int index);
    // Pictures of a human character's layers from its codes and animation frame, with their drawing
    // offsets in the out values (left as they were when there is no picture); nil when the library
    // has no such picture. Sex 0 or 1, job 3 the assassin class, horse 0 not riding. A nil body is
    // the caller's to ask again with dress 0.
    static engine::TEngEIImages* SelectStateItemImage(int32_t index);
    static engine::TEngEIImages* SelectStateItemImageXY(int32_t index, int& x, int& y);
    // image2 (x2, y2): the second hand of an assassin's two-handed weapon, else nil.
    static engine::TEngEIImages* SelectWeaponImage(int32_t weapon, int32_t sex, int32_t job, int32_t frame, int& x,
                                                   int& y, int& x2, int& y2, engine::TEngEIImages*& image2);
    static engine::TEngEIImages* SelectWeaponLayerImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
    // horseImage (horseX, horseY): the horse when riding, else nil.
    static engine::TEngEIImages* SelectDressImage(int32_t dress, int32_t sex, int32_t job, int32_t weapon,
                                                  int32_t frame, int& x, int& y, int& horseX, int& horseY,
                                                  engine::TEngEIImages*& horseImage, int32_t horse);
    // index is the picture number itself (hair base plus frame).
    static engine::TEngEIImages* SelectHairImage(int32_t hair, int32_t index, int& x, int& y, int32_t horse,
                                                 int32_t job, int32_t dress, int32_t weapon, int32_t sex);
    static engine::TEngEIImages* SelectComboWeaponImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboDressImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboHairImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboEffectImage(int32_t effect, int32_t sex, int32_t frame, int& x, int& y);
    // The character-selection screen's report of the chosen character: nothing to do.
    void CharacterChosen(const std::string& /*name*/) {}

    window::Window& Window() { return *window_; }
    engine::IEng* Engine() const { return engine_.get(); }
    bool EngineReady() const { return engineReady_; }
    TDrawScreen& DrawScreen() { return *drawScreen_; }
    TPlayScene& PlayScene() { return *playScene_; }
    engine::TEngDWinManager& WinManager() { return winManager_; }

    const std::vector<TSkillDesc>& SkillDescs() const { return skillDescs_; }
    const std::vector<TItemDesc>& ItemDescs() const { return itemDescs_; }
    const std::vector<std::string>& BindItems() const { return bindItems_; }
    // The lines of "Vq\Data\TzHintList.txt" (for the screen layer) and of "Vq\Data\MagicName.txt" (for
    // the item descriptions); empty without the file.
    const std::vector<std::string>& TzHintList() const { return tzHintList_; }
    const std::vector<std::string>& MagicNames() const { return magicNames_; }

    // The six emote slots of the emote keys; -1 is an empty slot.
    std::array<int32_t, 6> EmoteSlots{};

    // Values taken from the launcher block.
    const std::string& AreaName() const { return areaName_; }
    const std::string& VersionText() const { return versionText_; }
    bool FullScreen() const { return fullScreen_; }

    // The desktop's size when the form was made; the form is centred on it.
    int DesktopWidth = 0;
    int DesktopHeight = 0;

    // Connection values.
    TClientSocket CSocket;
    // Read also by the picture loader and the image link's threads, which put it in their requests.
    std::atomic<int32_t> Session{0};
    std::string Account;
    std::string CharName;
    // The guild-log server the game server named (message 5073).
    std::string GuildLogAddress;
    uint16_t GuildLogPort = 0;
    // Set when one of the player's own actions went out; cleared by the server's reply.
    uint8_t ActionWaiting = 0;
    // The held message 634 of a map change.
    TMessageHeader HeldMapChangeHeader;
    std::string HeldMapChangeName;

    // The periodic in-play request: the tick of the last one and the counter sent in the next.
    TickStamp PeriodicRequestTick;
    int32_t PeriodicRequestCount = 0;

    // True while a window of the program is in front.
    bool HotKeyRegistered = false;
    // While on, in play and with no window of the program in front, frames draw nothing.
    bool AutoSleep = false;

    // ---- Creature, map and world messages (ClMainCreatures*.cpp, ClMainWorld*.cpp) ----
    // Message 17: a creature casts; the body's number holds the magic (bits 0..15) and its level (16..23).
    void QueueSpell(int32_t casterId, int32_t effectNumber, int32_t packed, int32_t targetX, int32_t targetY);
    // Messages 6023 and 6024: a monster's spell targets, collected until the spell goes off.
    void SpellTargetsMsg(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY);
    void AddSpellTarget(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY);
    // An animation bound to a creature: kind 11 from a library by number, 12 and 17 fixed ones.
    void ShowObjectEffect(int32_t kind, TActor& actor, int32_t a, int32_t b, int32_t c);
    void MagicFireMsg(int32_t casterId, int32_t series, int32_t targetId, int32_t targetX, int32_t targetY);
    void MagicFailMsg(int32_t casterId);
    // The effect animations of humans (the hero messages and the human's own code call these too).
    void SetHumanEffect(TActor& actor, int32_t kind);
    void StartSecondHumanEffect(TActor& actor);
    // The floating number of a health change, while the player's health-number option is on.
    void ShowHpChange(TActor& actor, int32_t change);
    bool IsBlackListed(const std::string& name) const;

    // ---- Requests of the bottom bar's buttons (ClMainBarRequests.cpp) ----
    // Requests 1025 (trade with the player in front) and 1035 (open the guild window), no numbers.
    void SendDealRequest();
    void SendGuildOpen();
    // Request 5064 with the series (1 opens the own stall), no body.
    void SendStallSetup(int32_t series);
    // Request 20165 with the notice icon's text as body.
    void SendSighIconMsg(const std::string& text);

    // ---- The minimap and the assistant window (ClMainMiniMap.cpp, ClMainAssistant.cpp) ----
    // Request 1033: the overview picture of the current map, no numbers.
    void SendMiniMapQuery();
    // Messages 710 (the map's overview picture: the minimap opens) and 711 (the map has none).
    void ClientMiniMapMessage(const TMessageHeader& msg, const std::string& body);
    // Request 1061 with a map cell; and its use: a right press while the large minimap shows a cell
    // under the mouse uses the charm worn in equipment slot 9 there (true when it was sent).
    void SendUseFu(int32_t x, int32_t y);
    bool UseFuOnMiniMap(window::ShiftState shift);
    // Shows or hides the assistant window; hiding it saves the character's assistant settings and
    // releases the keyboard focus.
    void OpenKivAssistant();

protected:
    // Where framed requests go: the game socket (the native windows' tests record them instead).
    virtual bool SocketConnected() { return CSocket.Socket().Connected(); }
    virtual void SocketWriteText(const std::string& text);
    // Where the read event takes the received text from, and where the game socket connects to (the
    // receive path's fuzz target hands over its own text and connects nowhere).
    virtual std::string SocketReadText(TCustomWinSocket& socket) { return socket.ReadText(); }
    virtual void OpenGameSocket(const std::string& address, int32_t port);

private:
    void DXDrawInitialize();
    void CSocketConnect(TCustomWinSocket& socket);
    void CSocketDisconnect(TCustomWinSocket& socket);
    void CSocketRead(TCustomWinSocket& socket);
    void CSocketError(TCustomWinSocket& socket, TErrorEvent kind, int& errorCode);
    void Timer1Timer();
    void CutReceivedFrames();
    void CmdTimerTimer();
    void SelChrWaitTimerTimer();
    void CloseTimerTimer();
    void WaitMsgTimerTimer();
    void InstallConnection();
    // A request whose body is the name (the group and guild requests).
    void SendNamedRequest(uint16_t ident, const std::string& name);
    void ResetPlayState();
    // Closes the NPC's dialog windows when one is open.
    void CloseNpcDialogs();
    // Processes the application's pending messages until ms have passed.
    void WaitProcessingMessages(uint32_t ms);
    // Arms of the creature, map and world messages (ClMainCreatures*.cpp, ClMainWorld*.cpp).
    bool ClientCreatureValueMessage(const TMessageHeader& msg, const std::string& body);
    void UpdateCreatureName(const TMessageHeader& msg, const std::string& body, bool withLevel);
    void UpdateHealth(TActor& actor, int32_t hp);
    void ClientNewMap(const TMessageHeader& msg, const std::string& body);
    void ClientSaid(const TMessageHeader& msg, const std::string& text);
    void ClientChatLine(const TMessageHeader& msg, const std::string& text);
    void ClientWorldValueMessage(const TMessageHeader& msg, const std::string& body);
    void ClientServerAction(const TMessageHeader& msg, const std::string& body);
    void ReadPlayerOptions(TActor& player);
    void ApplyServerSettings(const std::string& body);
    // True when the mark is new; a listed one gets its new end (and, with setText, its text).
    bool UpdateBuff(uint16_t kind, int32_t seconds, const std::string& rawBody, bool setText = true);
    // The first slot with the serial gets the value as its first per-item value (with a line when it
    // rises); the item in use gets it too while its slot is empty.
    void UpdateBagValue(std::span<TClientItem> slots, TClientItem& inUse, int32_t serial, int32_t value,
                        bool withLine);
    // The main switch; false when the ident has no arm.
    bool DispatchMessage(const TMessageHeader& msg, const std::string& body);
    void HoldMapChange(const TMessageHeader& msg, const std::string& body);
    void DecodeActionReply(const std::string& word);
    // An NPC trade request about one item (ClMainNpc.cpp).
    void SendNpcItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item);
    // The NPC trade arm's parts (ClMainNpcTrade.cpp); each answers whether the ident was its own. A
    // storage list with an unknown standard item answers false and leaves the window closed.
    bool NpcGoodsMessage(const TMessageHeader& msg, const std::string& body);
    bool NpcSellMessage(const TMessageHeader& msg);
    bool NpcStorageMessage(const TMessageHeader& msg, const std::string& body);
    bool TakeStorageList(const std::string& body);
    void CloseGameSocket();
    void LoadPalette();
    void CentreOnDesktop();
    void StepSceneTransition();
    void CreateSound();
    void FreeSound();

    MainFormSetup setup_;
    std::unique_ptr<window::Window> window_;
    std::unique_ptr<TChatArea> chatArea_;
    std::unique_ptr<TCraftArea> craftArea_;
    std::unique_ptr<TDownloadsArea> downloadsArea_;
    std::unique_ptr<TLoginArea> loginArea_;
    std::unique_ptr<TMeridianArea> meridianArea_;
    std::unique_ptr<TPlayerInput> playerInput_;
    engine::Ref<engine::IEng> engine_;
    std::unique_ptr<TUiImages> uiImages_;
    std::unique_ptr<audio::AudioDevice> soundDevice_;
    bool engineReady_ = false;
    bool shown_ = false;
    bool destroyed_ = false;

    std::array<uint8_t, 1024> colorBuffer_{};
    std::vector<TSkillDesc> skillDescs_;
    std::vector<TItemDesc> itemDescs_;
    std::vector<std::string> bindItems_;
    std::vector<std::string> tzHintList_;
    std::vector<std::string> magicNames_;

    std::string areaName_;
    std::string versionText_;
    bool fullScreen_ = false;
    bool msgInputHidden_ = false;  // the message input was shown when the window was minimised

    mutable std::mutex receiveLock_;
    std::string receiveBuffer_;  // appended by the read event, under the receive lock
    std::string workBuffer_;     // the receive timer's
    uint32_t workGeneration_ = 0;  // changes whenever a connect empties the buffers
    bool receiveBusy_ = false;
    uint8_t frameCounter_ = 100;
    StageCommand stageCommand_ = StageCommand::CloseSocket;
    bool logoutPending_ = false;
    uint32_t mapChangeHeldTick_ = 0;
    // The 1 ms receive timer. Its steady ticks are also what keeps idle frames coming while nothing
    // else happens: the application calls idle after every turn that handled something.
    app::Timer timer1_{1, true};
    app::Timer CmdTimer{500, false};
    app::Timer SelChrWaitTimer{50, false};
    app::Timer CloseTimer{2000, false};
    app::Timer WaitMsgTimer{1, false};

    std::unique_ptr<TDrawScreen> drawScreen_;
    engine::TEngDWinManager winManager_;
    std::unique_ptr<TIntroScene> introScene_;
    std::unique_ptr<TLoginScene> loginScene_;
    std::unique_ptr<TSelectChrScene> selectChrScene_;
    std::unique_ptr<TPlayScene> playScene_;
    std::unique_ptr<TLoginNotice> loginNotice_;
    // The map window as the play screen asks it.
    std::unique_ptr<IMapCells> mapCells_;

    // Keyboard hook: the last key seen and when.
    uint16_t lastHookKey_ = 0;
    uint32_t lastHookTick_ = 0;
    // ---- Items (ClMainItems*.cpp) ----
public:
    // Uses a consumable: index 0..51 a bag or belt slot, -1 the carried item. One use waits for the
    // server's answer at a time (an opened chest waits in the chest window), at most one request every
    // 380 ms; nothing else is used until that answer.
    void UseBagItem(int32_t index);
    // The same for the hero's bag (index 0..51) and the hero's carried item (-1); a hero's use unanswered
    // for 5000 ms is given up at the next one.
    void UseHeroBagItem(int32_t index);
    // The first magic whose hot key is the character; nullptr when none.
    const TClientMagic* GetMagicByKey(char key) const;
    // Whether the player knows the magic; the first magic with the id, or nullptr.
    bool GetMagicByID(uint8_t id) const;
    const TClientMagic* FindMagic(uint16_t id) const;
    // Item requests.
    void SendItemDrop(const std::string& name, int32_t serial);
    void SendPickUp(int32_t x, int32_t y);
    void SendEquipItem(int32_t slot, const std::string& name, int32_t serial);
    void SendUnequipItem(int32_t slot, const std::string& name, int32_t serial);
    void SendItemUse(const std::string& name, int32_t serial);
    void SendHeroItemUse(const std::string& name, int32_t serial);
    void SendHeroItemDrop(const std::string& name, int32_t serial);
    // Hero item moves: put on into hero equipment slot 0..15 (5009), take off from it (5010), a hero
    // bag item to the player's bag (5013), a player item to the hero bag (5014, Param the source byte).
    void SendHeroEquip(int32_t slot, int32_t serial, const std::string& name);
    void SendHeroUnequip(int32_t slot, int32_t serial, const std::string& name);
    void SendHeroItemToBag(int32_t slot, int32_t serial, const std::string& name);
    void SendBagItemToHero(int32_t slot, int32_t serial, const std::string& name);
    // A charm laid on the hero's talisman (5058, Param 4: the talisman's slot).
    void SendHeroTalismanCharm(int32_t serial, const std::string& name);
    void SendGoldDrop(int32_t amount);
    void SendItemStackMerge(int32_t carriedSerial, int32_t targetSerial);
    void SendItemStackSplit(int32_t serial, int32_t count);
    void SendItemRefine();
    // Writes the bag to the bag cache file of the prefix ("56" at a gate hand-off, "ZD" when the game
    // ends), once a bag list has come.
    void SaveBagCache(std::string_view prefix) const;

    // ---- Character window requests (ClMainCharRequests.cpp) ----
    // An item combined with the item of the amulet slot (5061), or laid on it (20060).
    void SendItemCombine(const std::string& name, int32_t serial);
    void SendItemOnEquipped(const std::string& name, int32_t serial);
    // A magic's hot key ("1".."8", "E".."L", 0 for none).
    void SendMagicKeySet(uint16_t magicId, uint8_t key);
    // The bonus points left and the distribution made.
    void SendBonusPoints();
    // The receive timer's last step: the bonus-point button shows exactly while points are left.
    void ShowBonusPointButton();
    // The screen layer, made with the form's creation; nullptr before.
    TDrawScreen* DrawScreenIfMade() { return drawScreen_.get(); }
    TPlayScene* PlaySceneIfMade() { return playScene_.get(); }

private:
    void SendItemRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& name);
    void UseBagSlot(size_t index, uint32_t now);
    void UseCarriedItem(uint32_t now);
    void ArmBeltRefill(int32_t usedIndex);
    void DrawCarriedItems();
    // Arms of the item messages, by concern (ClMainItems.cpp).
    void ItemBagMessage(const TMessageHeader& msg, const std::string& body);
    void ItemEquipMessage(const TMessageHeader& msg, const std::string& body);
    void ItemCarriedMessage(const TMessageHeader& msg, const std::string& body);
    void ItemGroundMessage(const TMessageHeader& msg, const std::string& body);
    void ItemMagicMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetBagItems(const TMessageHeader& msg, const std::string& body);
    void ClientGetEquipment(const std::string& body);
    void ClientGetChatItem(const std::string& body);

    // ---- Housekeeping (ClMainTimers.cpp, ClMainScreenshot.cpp) ----
public:
    // Frees library pictures unused for a minute (1 ms, from engine start).
    void Timer3Timer();
    // Sends a prepared password change once due, and steps the countdowns (1 ms, always on).
    void CountDownTimerTimer();
    // Saves the program's picture as "Images\Images" + number + ".bmp" and tells the chat board.
    void SaveScreenshot();
    // Where request 1018 reads the machine.
    MachineIdentityProviders IdentitySource = SystemIdentityProviders();

private:
    void InstallHousekeeping();

    app::Timer Timer3{1, false};
    app::Timer Timer5{1, true};
    app::Timer CountDownTimer{1, true};
    // The next screenshot number to try; it only grows.
    int32_t screenshotNumber_ = 0;
};

// The one main form (nullptr before its creation and after its destruction).
extern TfrmMain* frmMain;

}  // namespace vq
