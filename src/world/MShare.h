#pragma once
// Shared game state read by every part of the game, in named records (world/GameState.h says how they
// are kept and reset): the map, the drawing area, the actors, the connection, the login stage, the hit flags,
// the walk target, the scene transition, the message box, the item animation and the bonus points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Grobal2.h"
#include "dialogs/TickGuard.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MapDesc.h"
#include "world/MapUnit.h"

namespace vq::engine {
class TEiImageDraw;
}

namespace vq {

class TActor;

// The one drawing object: made by the main form when the engine has started (face "宋体", size 12)
// and freed at the main form's destruction; nullptr outside that time. An object the form owns, not
// game state: no reset touches it.
extern std::unique_ptr<engine::TEiImageDraw> ImageDraw;

// The map window: an object the main form makes at its creation and frees at its destruction;
// nullptr outside that time.
extern std::unique_ptr<TMap> Map;

// The map files asked for on the download link that have not arrived yet (the map window adds and
// removes entries, the play screen reads them; a locked list), and the map description marks that
// the main form's creation loads.
struct TMapState {
    TGList<TMapDown> PendingMapDownloads;
    TMapDesc MapDescs;
    void Reset() {
        {
            TGList<TMapDown>::Guard guard(PendingMapDownloads);
            PendingMapDownloads.Clear();
        }
        MapDescs.Clear();
    }
};
inline TMapState MapState;

// The drawing area (800 x 600; another size only in tests of the layout).
struct TScreenSize {
    int ScreenWidth = 800;
    int ScreenHeight = 600;
    void Reset() { *this = {}; }
};
inline TScreenSize Screen;

// The player's and the hero's actors; nullptr outside play and when there is no hero.
struct TActorRefs {
    TActor* PlayerActor = nullptr;
    TActor* CompanionActor = nullptr;
    // The creature under the mouse, the creature the player attacks, and the target of the spell being
    // cast; the play screen clears each when its creature leaves.
    TActor* FocusedActor = nullptr;
    TActor* TargetActor = nullptr;
    TActor* MagicTargetActor = nullptr;
    void Reset() { *this = {}; }
};
inline TActorRefs Actors;

// Which gate the game socket talks to.
enum class ConnectionStage : uint8_t {
    LoginGate,
    SelectionGate,       // after the login
    SelectionAfterPlay,  // after leaving play
    GameGate,
};

// The connection: the stage, the gates the server named, and the flags of a gate change, of the login
// and of a map change under way.
struct TConnState {
    ConnectionStage ConnStage = ConnectionStage::LoginGate;
    std::string SelGateAddress;
    int32_t SelGatePort = 0;
    std::string GameGateAddress;
    int32_t GameGatePort = 0;
    // Set by a hand-off to another game gate until that gate's first message 50.
    bool GateChangePending = false;
    // Set once the login request has gone out.
    bool LoginSent = false;
    // A map change: pending from message 633, held once its message 634 has arrived.
    bool MapChangePending = false;
    bool MapChangeHeld = false;
    void Reset() { *this = {}; }
};
inline TConnState Conn;

// Skill flags set by the server's action replies, read by the attack choice and the magic cast.
struct THitFlags {
    uint8_t HitFlagPWR = 0;
    uint8_t HitFlagLNG = 0;
    uint8_t HitFlagWID = 0;
    uint8_t HitFlagCRS = 0;
    uint8_t HitFlagCK2 = 0;
    uint8_t HitFlagCK111 = 0;
    uint8_t HitFlagFIR = 0;
    uint8_t HitFlagDAILY = 0;
    TickStamp FireHitTick;
    void Reset() { *this = {}; }
    // What leaving play clears, and what a change of game gate clears.
    void ClearForSelection() { HitFlagPWR = HitFlagLNG = HitFlagWID = HitFlagCRS = HitFlagFIR = 0; }
    void ClearForGameGate() { HitFlagPWR = HitFlagLNG = HitFlagWID = HitFlagCRS = HitFlagCK2 = HitFlagCK111 = 0; }
};
inline THitFlags HitFlags;

// The cell the next frame's step moves toward; WalkTargetX -1 means no walking.
struct TWalkTarget {
    int32_t WalkTargetX = -1;
    int32_t WalkTargetY = -1;
    void Reset() { *this = {}; }
};
inline TWalkTarget Walk;

// Scene transition: the fade level steps by 2 per frame (down to 1 while fading out, up to 29 while
// fading in).
struct TSceneFade {
    bool FadeOutActive = false;
    bool FadeInActive = false;
    int32_t FadeLevel = 0;
    void Reset() { *this = {}; }
};
inline TSceneFade Fade;

// The message box: MsgBoxCloseCount rises by one each time a button closes it (the NPC dialog compares
// it); the quit and log-out questions raise QuitQuestionOpen while they are open, and Enter then
// answers nothing.
struct TMsgBoxState {
    int32_t MsgBoxCloseCount = 0;
    bool QuitQuestionOpen = false;
    void Reset() { *this = {}; }
};
inline TMsgBoxState MsgBoxState;

// Animation counters of the item painters, advanced every 200 ms while a painter asks: the glow
// frame (0..5) and the flash counters (0..7, 0..9,999,999).
struct TItemAnimation {
    int32_t ItemGlowFrame = 0;
    uint32_t ItemGlowTick = 0;
    int32_t ItemFlash8 = 0;
    int32_t ItemFlashLong = 0;
    uint32_t ItemFlashTick = 0;
    void Reset() { *this = {}; }
};
inline TItemAnimation ItemAnim;

// Bonus points: one value per attribute (the body of the bonus-point request is this record).
struct TBonusAbility {
    uint16_t DC = 0;
    uint16_t MC = 0;
    uint16_t SC = 0;
    uint16_t AC = 0;
    uint16_t MAC = 0;
    int32_t HP = 0;
    int32_t MP = 0;
    uint16_t Hit = 0;
    uint16_t Speed = 0;
};
// The points still to spend, their value when the bonus-point window opened, and the distribution
// being edited there.
struct TBonusState {
    int32_t BonusPoints = 0;
    int32_t BonusPointsSaved = 0;
    TBonusAbility BonusDistribution;
    void Reset() { *this = {}; }
};
inline TBonusState Bonus;

// The bottom-bar buttons' first pictures and places: picture index in Data\Prguse (Data\Prguse3
// for the shop button), left and top within the bottom bar.
struct TBottomButtonPlace {
    int32_t picture;
    int32_t left;
    int32_t top;
};
struct TBottomButtonLayout {
    TBottomButtonPlace MiniMap, Trade, Guild, Group, PlusAbil, Memo, Exit, Logout;
};
inline constexpr TBottomButtonLayout BottomButtonLayout{
    .MiniMap = {130, 219, 104},
    .Trade = {132, 249, 104},
    .Guild = {134, 279, 104},
    .Group = {128, 309, 104},
    .PlusAbil = {140, 493, 104},
    .Memo = {297, 753, 204},
    .Exit = {138, 560, 104},
    .Logout = {136, 530, 104},
};

// One game server of the server list: its name and the number the server attached to it.
struct TServerEntry {
    std::string name;
    int32_t number = 0;
};
// One erased character that can be restored, as the selection gate lists it.
struct TDeletedChr {
    std::string Name;  // at most 19 bytes
    uint8_t Job = 0;
    uint8_t Hair = 0;
    uint16_t Level = 0;
    uint8_t Sex = 0;
};
// The login stage: the game servers and the fees (message 529), the chosen server, the erased
// characters of the selection gate.
struct TLoginStageState {
    // At most six servers, in the server's order.
    std::vector<TServerEntry> ServerList;
    // The chosen server's name as a safe base name (fs::SafeBaseName): it also forms file names.
    std::string ServerName;
    // Days and hours left on the account and on the address.
    uint16_t FeeDaysId = 0;
    uint16_t FeeHoursId = 0;
    uint16_t FeeDaysIp = 0;
    uint16_t FeeHoursIp = 0;
    // The erased characters of the last list; the recover window reads it and empties it when it
    // closes.
    std::vector<TDeletedChr> DeletedChrList;
    void Reset() { *this = {}; }
};
inline TLoginStageState LoginStage;

// Text with glyph font fontKind at (x - 1, y) on a box of boxOrOutlineColor (ARGB; 0 is a transparent
// box); outline draws an outline in that colour instead. GBK text, ARGB colour.
void DrawAnsiText(int32_t x, int32_t y, uint32_t color, uint32_t boxOrOutlineColor, const std::string& text,
                  uint8_t fontKind, bool outline);

// Copies the dialog form's control references into shared globals; the loader thread's last step.
void BindDialogControls();

}  // namespace vq
