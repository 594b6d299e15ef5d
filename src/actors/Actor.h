#pragma once
// A creature of the map: the player's own, other players, monsters and NPCs. The play screen creates
// it by race and hands it server messages through its message queue; the creature takes one queued
// message at a time as its current action.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Grobal2.h"

namespace vq::engine {
class TEngEIImages;
class TEngZvImages;
}

namespace vq {

class TPlayScene;
struct TActorActionTable;
struct TMapCell;

// The 68-byte ability block of a creature as the server sends it.
struct TActorAbility {
    static constexpr size_t kSize = 68;
    // The block from its bytes; bytes a short record lacks read as zeros.
    static TActorAbility FromBytes(std::span<const uint8_t> bytes);

    uint16_t Level = 0;
    std::array<uint16_t, 2> AC{}, MAC{}, DC{}, MC{}, SC{};  // low, high
    int32_t HP = 0;
    int32_t MP = 0;
    int32_t MaxHP = 0;
    int32_t MaxMP = 0;
    uint32_t Exp = 0;
    uint32_t MaxExp = 0;
    uint16_t Weight = 0, MaxWeight = 0;
    uint16_t WearWeight = 0, MaxWearWeight = 0;
    uint16_t HandWeight = 0, MaxHandWeight = 0;
    uint16_t LiquorProgress = 0, LiquorCapacity = 0, Drunkenness = 0, DrinkValue = 0, DrinkValueMax = 0;
};

// One spell of a creature: what it fires and at whom.
struct TSpellInfo {
    int32_t FireCode = 0;  // 0 none, -1 waiting for the fire message, 111 fired, 113..124 a monster's fire
    int32_t MagicId = 0;
    int32_t TargetId = 0;
    uint8_t EffectKind = 0;
    int32_t EffectNum = 0;
    int32_t TargetX = 0;
    int32_t TargetY = 0;
    uint8_t Ready = 0;
    int32_t Extra1 = 0;
    int32_t Extra2 = 0;
    uint8_t Level = 0;  // the magic's level, as the server sends it with a spell
};

// One queued creature message. A spell message (codes 17, 3005 and 6024) carries its spell record,
// which the creature takes over.
struct TChrMsg {
    int32_t Ident = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Dir = 0;
    int32_t State = 0;
    int32_t Feature = 0;
    std::string Saying;
    int32_t Sound = 0;  // for code 31 the attacker's id
    std::unique_ptr<TSpellInfo> Spell;

    // The same message without its spell record.
    TChrMsg CopyWithoutSpell() const;
};

// A looping animation the server attaches to a creature.
struct TAttachedAnim {
    uint16_t Frame = 0;
    uint8_t Repeats = 0;
    uint8_t LibId = 0;
    uint16_t FirstImage = 0;
    uint16_t LastImage = 0;
    uint8_t MaxRepeats = 0;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    uint32_t Tick = 0;
};

// The timed overlay and the looping overlay animations of a creature.
struct TTimedFx {
    int32_t Start = 0;
    int32_t Count = 0;
    uint32_t Tick = 0;
    int32_t Frame = 0;
    bool Active = false;
};
struct TLoopFx {
    int32_t Start = 0;
    int32_t Count = 0;
    int32_t FrameTime = 0;
    uint32_t Tick = 0;
    int32_t Frame = 0;
    bool Active = false;
    engine::TEngZvImages* Library = nullptr;
    bool AtCell = false;
    int32_t CellX = 0;
    int32_t CellY = 0;
};

// Action codes the creature itself acts on (the codes of the messages that start them).
enum ActionCode : int32_t {
    kActRunThree = msgid::kRideRun,
    kActRush = msgid::kRush,
    kActRushBack = msgid::kRushSecond,  // a rush that returns to its starting cell
    kActStepBack = msgid::kStepBack,
    kActTurn = msgid::kTurn,
    kActWalk = msgid::kWalk,
    kActRun = msgid::kRun,
    kActHit = msgid::kHit,
    kActSpell = msgid::kSpell,
    kActRevive = msgid::kMonsterShow,
    kActStruck = msgid::kStruck,
    kActDieAtEnd = msgid::kDeath,
    kActCorpse = msgid::kCorpse,
    kActDie = msgid::kDie,
    kActMultiMove = msgid::kMultiCellMove,
    kActMonsterAttack = msgid::kSpellTargets,
    kActMonsterSpellFire = msgid::kAddSpellTarget,
    kActComboFollowUp = 65069,  // the player's combo follow-up (own code 3005)
};

class TActor {
public:
    // At most this many messages wait in a creature's queue; a further one pushes the oldest out.
    static constexpr size_t kMaxQueuedMsgs = 128;
    // At most this many spell targets wait for their monster attack.
    static constexpr size_t kMaxPendingSpells = 32;
    // A spell waits this long for its fire message before it goes on without it.
    static constexpr uint32_t kSpellWaitMs = 3000;
    // The effect code of the Effect library's looping picture, and the one of the looks override list.
    static constexpr uint8_t kSpecialEffect = 50;
    static constexpr uint8_t kOverrideEffect = 255;

    TActor();
    virtual ~TActor();
    TActor(const TActor&) = delete;
    TActor& operator=(const TActor&) = delete;

    // ---- Overridable operations, in their fixed order ----
    // Frame range, frame time and the first step offset of the current action from the race's table.
    virtual void CalcActorFrame();
    // Back to the idle frame after an action: no shift, drawn on its own cell.
    virtual void ResetMotion();
    // The frame shown without an action (0 without a frame table).
    virtual int32_t GetIdleFrame(bool fightStance);
    // Chooses the sound numbers of the current action.
    virtual void SelectSounds();
    // One animation step of an action in place, or of the idle animation; moves return at once.
    virtual void Run();
    // Sounds at the start of an action.
    virtual void PlayActionStartSound();
    // Sounds at given frame indexes of the current action (only once per action).
    virtual void PlayFrameSound(int32_t frameIndex);
    virtual void FrameChanged(int32_t /*frameIndex*/) {}
    virtual void ActionEndedHook() {}
    // Feature words into look codes and image bases, then the body picture.
    virtual void DecodeFeature();
    virtual int32_t GetLightLevel() const { return LightLevel; }
    // The body picture of the current frame with its drawing offsets.
    virtual void LoadSurface();
    // The timed overlay at the screen point (x, y) of the creature's cell.
    virtual void DrawTimedEffect(int32_t x, int32_t y);
    // Draws the creature at the screen point (x, y) of its cell. The play screen's row pass passes
    // redraw false and rowPass true; the second drawing of the focused, targeted and own creature
    // over the map objects passes redraw true and rowPass false.
    virtual void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass);
    // The effect layer, drawn after every creature; the plain creature has none.
    virtual void DrawEff(int32_t /*x*/, int32_t /*y*/) {}

    // ---- Moves ----
    // One step of a moving action on a move tick; true when the action is a move (the caller then
    // skips Run). The counter is the play screen's and is not used.
    bool MoveStep(int32_t counter);
    // The display cell and pixel shift of frame `cur` of a move of `count` frames over `steps` cells.
    void ComputeStepOffset(int32_t dir, int32_t steps, int32_t cur, int32_t count);

    // ---- Drawing parts ----
    // The effect kind the body is drawn with, by state bits and highlight.
    uint8_t BodyDrawMode() const;
    // The looping overlay at the creature (or at its cell).
    void DrawLoopFx(int32_t x, int32_t y);
    // The rising number of the last HP change above the creature's say point.
    void DrawHpChange();
    // The attached animations at (x, y) plus their offsets, last to first; each steps every 120 ms
    // and goes when it has played its repeats.
    void DrawAttachedAnims(int32_t x, int32_t y);

    // ---- Said text ----
    // Cuts a said text into at most 5 lines of up to 150 pixels.
    void SplitSayText(const std::string& text);

    // ---- Message queue ----
    void QueueMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir, int32_t feature, int32_t state,
                  std::string saying, int32_t sound, std::unique_ptr<TSpellInfo> spell = nullptr);
    // Queues a message after removing the queued ones of the same code (and, on the player's own
    // creature, every queued own move 3000..3099).
    void ReplaceQueuedMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir, int32_t feature, int32_t state,
                          std::string saying, int32_t sound);
    // Removes the oldest message into msg; false when the queue is empty.
    bool TakeQueuedMsg(TChrMsg& msg);
    // Removes the queued own moves 3000..3099 but 3060..3063.
    void DropQueuedOwnMoves();
    // Applies the queued spell fire (638) and spell failure (639) messages to the pending spell.
    void ApplyMagicFireMsgs();
    // While no action runs, takes queued messages until one becomes the action.
    void HandleQueuedMsgs();
    // Makes one message the current action.
    void StartActionFromMsg(TChrMsg& msg);
    size_t QueuedMsgCount();

    // ---- Monster spell targets (messages 6023 and 6024) ----
    // Adds a target; false when the list is full.
    bool AddPendingSpell(const TSpellInfo& spell);

    // ---- Rest ----
    // Whether a step at `now` would change nothing.
    bool RestsAt(uint32_t now) const { return now - RestSince < RestFor; }
    // Stepped again from the next frame on: whatever may change the creature from outside calls it.
    void Wake() { RestFor = 0; }

    // ---- Queries and resets ----
    bool IsAtRest();
    bool ActionDone() const { return Action == 0 || CurrentFrame >= EndFrame; }
    bool AttackCanBeCut() const { return Action == 14 && !EffectLayerOn; }
    void EndAction();
    // The server refused the player's own move: back to the cell and direction before it.
    void RevertMove();
    // Puts the player's creature on a cell after a map change and ends its action.
    void PlaceAt(int32_t x, int32_t y);
    void SetCellAndDir(uint8_t dir, uint16_t x, uint16_t y, uint16_t steps);
    // Takes a direction from the server; one outside 0..7 leaves Dir as it is.
    void SetDirChecked(int32_t dir);

    // ---- Body picture ----
    // The size of the current body picture; 48 x 70 without one.
    int32_t GetBodyWidth() const;
    int32_t GetBodyHeight() const;
    // Whether the point of the body picture and its four neighbours are all drawn.
    virtual bool HitTestBody(int32_t x, int32_t y) const;

    // ---- Frame pacing of actions in place ----
    // Hurry: another creature with two or more messages waiting plays faster.
    void UpdateHurry();
    // The wait between two frames of the current action, in ms.
    int32_t FrameWait() const;
    // Whether a casting creature's frame may advance now: the spell holds at its last-but-one spell
    // frame until the fire message came or the spell wait timed out (which clears the fire code).
    bool SpellFrameMayAdvance(uint32_t now);

    // The play screen the creature is in (set by the factory); nullptr outside a scene.
    TPlayScene* Scene = nullptr;

    // What every frame reads of every creature: the row it is drawn in (DisplayY - DrawRowOffset), its
    // rest and its step round. A creature at rest changes nothing by its steps until RestFor ms after
    // RestSince (RestFor 0: its next step may change it); out of view, the play screen skips those
    // steps. StepRound is the play screen's last walk over the creatures that came to this one (0
    // before the first), so that the walk steps each creature once however the steps change the
    // list. The five share one 32-byte block of the object, so one cache line, which the loops over
    // every creature fetch ahead (TActorList::PrefetchAhead).
    alignas(32) int32_t DisplayY = 0;
    int32_t DrawRowOffset = 0;
    uint32_t RestSince = 0;
    uint32_t RestFor = 0;
    uint32_t StepRound = 0;

    // identity
    uint32_t RecogId = 0;
    int32_t CellX = 0;
    int32_t CellY = 0;
    uint8_t Dir = 0;
    // looks
    uint8_t Sex = 0;
    uint8_t Race = 0;
    uint8_t HairCode = 0;
    uint8_t DressCode = 0;
    uint8_t WeaponCode = 0;
    uint8_t LastWeaponCode = 0;
    bool WeaponChanged = false;
    uint8_t MountCode = 0;
    uint16_t FeatureWord = 0;
    uint8_t EffectCode = 0;
    bool WeaponOverride = false;
    uint8_t Job = 0;
    uint16_t Appearance = 0;
    uint8_t AttackSpeed = 0;
    // features
    int32_t Feature = 0;
    uint32_t FeatureEx = 0;
    uint32_t FeatureEx2 = 0;
    // state
    int32_t State = 0;
    bool Dead = false;
    bool CorpseShown = false;
    bool DeleteNow = false;
    bool DeleteAfterAction = false;
    // where it is drawn
    int32_t DisplayX = 0;
    int32_t SayX = 0;
    int32_t SayY = 0;
    // attached
    std::vector<TAttachedAnim> AttachedAnims;
    // abilities
    TActorAbility Abil;
    // presence
    bool Visible = true;
    bool BlocksCell = true;
    uint8_t BodyTint = 0;
    // said text
    std::array<std::string, 5> SayLines;
    std::array<int32_t, 5> SayLineWidths{};
    uint32_t SayTime = 0;
    int32_t SayLineCount = 0;
    // names
    std::string NameSuffix;
    std::string UserName;
    std::vector<std::string> ExtraNameLines;
    uint32_t NameColor = 0x00FFFFFF;
    uint8_t NameColorIndex = 0;
    // step
    int32_t ShiftX = 0;
    int32_t ShiftY = 0;
    int32_t BodyPX = 0, HairPX = 0, WeaponPX = 0, Weapon2PX = 0, ComboPX = 0, WeaponFxPX = 0, EffectPX = 0;
    int32_t HorsePX = 0, HorsePY = 0;
    int32_t BodyPY = 0, HairPY = 0, WeaponPY = 0, Weapon2PY = 0, ComboPY = 0, WeaponFxPY = 0, EffectPY = 0;
    // misc
    // The target cell and id of the creature's attack: values 1..3 of the monster messages 22, 23 and
    // 20018 (the message values MsgValue1..3), or the player's own combo follow-up.
    int32_t AttackTargetX = 0;
    int32_t AttackTargetY = 0;
    int32_t AttackTargetId = 0;
    int32_t AttackerId = 0;
    // Value 4 of messages 23 and 20018 (MsgValue4), and value 3 of message 20 (MsgValue5).
    int32_t AttackExtra = 0;
    int32_t SpecialExtra = 0;
    // images
    bool EarthEffectPending = false;
    int32_t BodyBase = 0, HairBase = 0, EffectBase = 0, WeaponBase = 0;
    uint8_t EffectLibId = 0;
    uint8_t WeaponOverrideLibId = 0;
    bool Casting = false;
    bool EffectRunning = false;
    int32_t EffectType = 0;
    bool EffectLayerOn = false;
    // spell
    uint32_t SpellTick = 0;
    int32_t TransformId = 0;
    int32_t TransformFeature = 0;
    int32_t TransformFeatureEx = 0;
    int32_t SpellFrame = 0;
    int32_t SpellFrameCount = 10;
    TSpellInfo CurSpell;
    // anim
    int32_t AnimCounter = 0;
    // Bit 0 of the state words; messages 1100 and 1101 set and clear it (the health bar's flag).
    bool StateBit0 = false;
    bool FlashOn = false;
    uint32_t FlashTick = 0;
    uint32_t FlashTime = 0;
    // surfaces
    engine::TEngEIImages* BodySurface = nullptr;
    engine::TEngEIImages* HorseSurface = nullptr;
    // action
    int32_t Action = 0;  // 0: none
    bool ReverseFrames = false;
    bool FightStance = false;
    uint32_t FightStanceTick = 0;
    int32_t LightLevel = 0;
    int32_t CastLight = 0;
    bool RushHalf = false;
    bool ActionEnded = false;
    int32_t StruckBy = 0;
    // sounds (a number below 0 is none)
    bool SoundsPending = false;
    int32_t FootstepSound = -1;
    int32_t StruckWeaponSound = 72;
    int32_t HitSound = -1;
    int32_t ScreamSound = 0;
    int32_t IdleSound = -1, AttackSound = -1, WeaponSound = -1, StruckSound = -1, DieSound = -1, DeathSound = -1;
    int32_t SpellStartSound = 0;
    std::string SpellStartWav;
    int32_t SpellHitSound = 0;
    int32_t SpellFlightSound = 0;
    std::string SpellTargetWav;
    // tables
    const TActorActionTable* ActionTable = nullptr;
    // overlays
    TTimedFx TimedFx;
    TLoopFx LoopFx;
    uint16_t Bar2Value = 0;
    uint16_t Bar2Max = 0;
    std::unique_ptr<TChrMsg> LoopFxMsg;
    int32_t LoopFxKind = 0;
    // numbers
    bool HpChangeShown = false;
    uint32_t HpChangeStart = 0;
    uint32_t HpChangeStepTick = 0;
    int32_t HpChangeRise = 0;
    int32_t HpChange = 0;
    // monster spell
    uint16_t AttackVariant = 0;
    std::vector<TSpellInfo> PendingSpells;
    int32_t HeldEffect = 0;
    // code overlays
    bool DeathFxOn = false;
    int32_t Overlay1Code = 0;
    bool Overlay1On = false;
    uint32_t Overlay1Tick = 0;
    int32_t Overlay1Frame = 0;
    bool Overlay2On = false;
    uint32_t Overlay2Tick = 0;
    int32_t Overlay2Frame = 0;
    int32_t Overlay2Code = 0;
    int32_t OverlayPX = 0;
    int32_t OverlayPY = 0;
    engine::TEngEIImages* OverlaySurface = nullptr;
    bool Overlay3On = false;
    int32_t Overlay3Code = 0;
    int32_t Overlay3Frame = 0;
    uint32_t Overlay3Tick = 0;
    engine::TEngEIImages* NpcOverlaySurface = nullptr;
    // stall and names
    bool StallMode = false;
    std::string StallName;
    std::string WeaponKey;
    std::string EffectKey;
    // emblems
    static constexpr size_t kEmblemCount = 5;
    bool HasEmblems = false;
    std::array<uint16_t, kEmblemCount> EmblemStart{};
    std::array<uint8_t, kEmblemCount> EmblemCount{};
    std::array<int32_t, kEmblemCount> EmblemX{};
    std::array<int32_t, kEmblemCount> EmblemY{};
    int32_t EmblemFrame = 0;
    uint32_t EmblemTick = 0;
    int32_t ComboFxKind = 0;
    // options of the player's own creature (section "Setup" of the options file)
    // The player's option bytes: the display options the options file keeps, and the permissions
    // the server holds (switched by the options window, the options reading at the first name
    // message and the server's settings).
    struct Options {
        uint8_t AutoPickup = 0, NoShift = 0, ShowSixItem = 0, ZnShowSixItem = 0, ShowNpcName = 0, ShowMonName = 0,
                ShowItemName = 0, ShowSimName = 0, ShowTotName = 0, AllowGuildJoin = 0, AllowWhisper = 0,
                AllowGuildChat = 0, AllowGroupChat = 0, AllowTrade = 0, AllowUnion = 0, AllowGuildUnion = 0,
                AllowSpouseTeleport = 0, AllowMentorTeleport = 0, HasLockPassword = 0, LoginLockOn = 0, ShowBlood = 0;
    } Option;
    // frames
    int32_t StartFrame = 0;
    int32_t EndFrame = 0;
    int32_t CurrentFrame = -1;
    int32_t EffectStartFrame = 0;
    int32_t EffectFrame = -1;
    int32_t EffectEndFrame = 0;
    uint32_t EffectFrameTick = 0;
    int32_t EffectFrameTime = 0;
    int32_t FrameTime = 0;
    uint32_t FrameTick = 0;
    int32_t StepTicks = 0;
    int32_t MoveSteps = 0;
    bool Hurry = false;
    int32_t StruckFrameTime = 0;
    // idle
    int32_t IdleFrame = 0;
    uint32_t IdleTick = 0;
    int32_t IdleFrameCount = 0;
    uint32_t ActionEndTick = 0;
    uint32_t AnimTick = 0;
    uint32_t LastFrameChange = 0;
    // own moves
    int32_t SavedX = 0;
    int32_t SavedY = 0;
    uint8_t SavedDir = 0;
    int32_t ActionStartX = 0;
    int32_t ActionStartY = 0;
    uint8_t WeaponOrder = 0;
    // the player's last predicted action message
    TChrMsg LastOwnMove;
    // multi-move (action 6012): the steps and the destination cell; the direction is the message's
    int32_t MultiMoveSteps = 0;
    uint16_t MultiMoveX = 0;
    uint16_t MultiMoveY = 0;
    // badge
    int32_t BadgeImage = -1;
    bool BadgeShown = false;
    uint32_t BadgeStart = 0;
    uint32_t BadgeTick = 0;
    uint8_t BadgeFrame = 0;
    // dig reply of the player's creature
    uint8_t DigFlag = 0;
    // The server froze the player's creature (message 6071): the game window ignores the player's keys
    // and mouse until the creature is gone (a new one of message 50, leaving play).
    bool InputFrozen = false;

    // ---- Values the server's creature and world messages set (read by the classes and the screen) ----
    // The player's own money and values.
    int32_t Gold = 0;
    // (The four further currency amounts, the 元宝 first, are TCharacterState::CurrencyAmounts.)
    // The player's guild contribution points (message 6080), compared by the item hint's claim rows.
    uint16_t GuildContribution = 0;
    // The player's two values of messages 6069 and 6070 (and of message 52's Series), shown on the state
    // page as its PK value and game points.
    int32_t AbilityValueLow = 0;
    int32_t AbilityValueHigh = 0;
    // The marker drawn over the creature (message 6025).
    bool MarkerOn = false;
    int32_t MarkerValue = 0;
    // A human's aura (message 6028).
    bool AuraOn = false;
    int32_t AuraX = 0;
    int32_t AuraY = 0;
    uint8_t AuraFrame = 0;
    // The short animation drawn over a human (message 1102).
    bool OverlayEffectOn = false;
    uint32_t OverlayEffectTick = 0;
    // The emote of a said text (message 40).
    int32_t EmoteIndex = 0;
    bool EmoteOn = false;
    uint32_t EmoteTick = 0;
    uint32_t EmoteStartTick = 0;
    uint8_t EmoteFrame = 0;
    // The looping effect holds its last frame until the creature acts.
    bool LoopFxHold = false;
    // The options file has been read into Option (once per player's creature).
    bool OptionsLoaded = false;

protected:
    bool IsPlayer() const;
    // Whether the player's own action may end now: not while its request waits for the server's
    // answer. Other creatures always may.
    bool OwnActionMayEnd() const;
    // The idle animation: the next idle frame after `interval` ms, then the idle frame.
    void StepIdle(uint32_t now, uint32_t interval);
    // At the end of an idle step at `now`: rests until the wait after the last move ends (when the
    // step waits for it), the idle animation's next frame (`interval` ms after the last one) or the
    // end of the fight stance, whichever comes first.
    void RestUntilDue(uint32_t now, uint32_t interval, bool waitsAfterMove);
    // At the spell's fire frame: the effect of the current spell and its sound.
    void FireSpellAtFireFrame();
    // The end of a move: no action, ended now.
    void EndMove(uint32_t now);
    void DrawCasting(int32_t x, int32_t y);
    // The look codes, weapon and effect bases of a human from its feature words (the hair apart).
    void DecodeHumanLooks();
    // The hair base of a human from its hair code, sex and job.
    void DecodeHumanHair();
    // The hair base of the special hair codes 252..255; false for any other code.
    bool TakeSpecialHairBase();
    // The hair styles the hair library holds per sex.
    static int32_t HairStyleCount();
    // The weapon and effect of a human taken from the override list by their keys.
    void ApplyLooksOverrides();
    // The spell's start, hit and flight sounds by its magic number.
    void SelectSpellSounds();
    // Tests and maps the player's own predicted action; false when the message is dropped.
    bool MapOwnMove(TChrMsg& msg);
    void FireMonsterSpell(TChrMsg& msg);

private:
    TGList<TChrMsg> MsgQueue;
};

// 1 when the time since the player's last spell is at least the spell walk delay, else -1.
int32_t MagicDelayPassed();
// 1 when the creature's HP is at least 10, else -1.
int32_t HpAllowsRun(const TActor& actor);
// The footstep sound of a human on the ground of the cell (a run adds 2).
int32_t FootstepSoundOfCell(const TMapCell& cell);

}  // namespace vq
