#pragma once
// Shared game state read by every part of the game: the player's actor, the carried items, the scene
// transition values and the drawing area.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/ImageLibraries.h"

namespace vq::engine {
class TEiImageDraw;
}

namespace vq {

class TActor;

// The drawing area (800 x 600; another size only in tests of the layout).
inline int ScreenWidth = 800;
inline int ScreenHeight = 600;

// The one drawing object: made by the main form when the engine has started (face "宋体", size 12)
// and freed at the main form's destruction; nullptr outside that time.
extern std::unique_ptr<engine::TEiImageDraw> ImageDraw;

// The player's own actor; nullptr outside play.
extern TActor* PlayerActor;
// The hero's actor, or nullptr.
extern TActor* CompanionActor;

// Which gate the game socket talks to.
enum class ConnectionStage : uint8_t {
    LoginGate,
    SelectionGate,       // after the login
    SelectionAfterPlay,  // after leaving play
    GameGate,
};
extern ConnectionStage ConnStage;
extern std::string SelGateAddress;
extern int32_t SelGatePort;
extern std::string GameGateAddress;
extern int32_t GameGatePort;
// Set by a hand-off to another game gate until that gate's first message 50.
extern bool GateChangePending;
// Set once the login request has gone out.
extern bool LoginSent;
// A map change: pending from message 633, held once its message 634 has arrived.
extern bool MapChangePending;
extern bool MapChangeHeld;

// Skill flags set by the server's action replies, read by the attack choice and the magic cast.
extern uint8_t HitFlagPWR;
extern uint8_t HitFlagLNG;
extern uint8_t HitFlagWID;
extern uint8_t HitFlagCRS;
extern uint8_t HitFlagCK2;
extern uint8_t HitFlagCK111;
extern uint8_t HitFlagFIR;
extern uint8_t HitFlagDAILY;
extern uint32_t FireHitTick;

// The cell of the NPC whose dialog is open; NpcCellX -1 when none is.
extern int32_t NpcCellX;
extern int32_t NpcCellY;

// The cell the next frame's step moves toward; WalkTargetX -1 means no walking.
extern int32_t WalkTargetX;
extern int32_t WalkTargetY;

// An item lying on the ground.
struct TDropItem {
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
    int32_t looks = 0;
    std::string name;
    uint32_t flashTick = 0;
    uint32_t flashStepTick = 0;
    uint32_t flashStep = 0;
    uint8_t flashing = 0;
    int32_t nameColor = 0;
};
extern std::vector<std::unique_ptr<TDropItem>> GroundItems;

// Scene transition: the fade level steps by 2 per frame (down to 1 while fading out, up to 29 while
// fading in).
extern bool FadeOutActive;
extern bool FadeInActive;
extern int32_t FadeLevel;

// The message box: raised by one each time a button closes it (the NPC dialog compares it); the quit
// and log-out questions raise QuitQuestionOpen while they are open, and Enter then answers nothing.
extern int32_t MsgBoxCloseCount;
extern bool QuitQuestionOpen;

// Animation counters of the item painters, advanced every 200 ms while a painter asks: the glow
// frame (0..5) and the flash counters (0..7, 0..31, 0..9,999,999).
extern int32_t ItemGlowFrame;
extern uint32_t ItemGlowTick;
extern int32_t ItemFlash8;
extern int32_t ItemFlash32;
extern int32_t ItemFlashLong;
extern uint32_t ItemFlashTick;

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
extern int32_t BonusPoints;
extern int32_t BonusPointsSaved;
extern TBonusAbility BonusDistribution;

// The shop's category of the last goods query (0..5).
extern int32_t ShopCategory;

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

// ---- Login stage: the game servers and the fees (message 529), the chosen server ----
// One game server of the server list: its name and the number the server attached to it.
struct TServerEntry {
    std::string name;
    int32_t number = 0;
};
// At most six servers, in the server's order.
inline std::vector<TServerEntry> ServerList;
// The chosen server's name as a safe base name (fs::SafeBaseName): it also forms file names.
inline std::string ServerName;
// Days and hours left on the account and on the address.
inline uint16_t FeeDaysId = 0;
inline uint16_t FeeHoursId = 0;
inline uint16_t FeeDaysIp = 0;
inline uint16_t FeeHoursIp = 0;
// One erased character that can be restored, as the selection gate lists it.
struct TDeletedChr {
    std::string Name;  // at most 19 bytes
    uint8_t Job = 0;
    uint8_t Hair = 0;
    uint16_t Level = 0;
    uint8_t Sex = 0;
};
// The erased characters of the last list; the recover window reads it and empties it when it closes.
extern std::vector<TDeletedChr> DeletedChrList;
// Text with glyph font fontKind at (x - 1, y) on a box of boxOrOutlineColor (ARGB; 0 is a transparent
// box); outline draws an outline in that colour instead. GBK text, ARGB colour.
void DrawAnsiText(int32_t x, int32_t y, uint32_t color, uint32_t boxOrOutlineColor, const std::string& text,
                  uint8_t fontKind, bool outline);

// The loader thread's last step, where the dialog form's control references will be copied into shared
// globals. No control is shared that way yet, so it does nothing today.
void BindDialogControls();

}  // namespace vq
