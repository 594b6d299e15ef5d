/*
 * Turns a creature's queued messages into its current action and keeps the state that action
 * needs. HandleQueuedMsgs takes messages while Action is 0, and StartActionFromMsg applies looks,
 * cell, direction and spell before CalcActorFrame sets up the frames. The player's own moves first
 * pass MapOwnMove, which saves the cell and direction that RevertMove restores. CurSpell.FireCode
 * links casting to the server's answer: it stays -1 until ApplyMagicFireMsgs or the time limit in
 * SpellFrameMayAdvance changes it. The queue is read and changed under its guard.
 */
#include "actors/Actor.h"
#include "actors/ActorKinds.h"

#include <algorithm>
#include <cmath>

#include "core/ProtocolIds.h"
#include "engine/EngEIImage.h"
#include "engine/SoundUtil.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/Clock.h"
#include "world/BadInput.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

bool IsOwnMoveCode(int32_t ident) { return ident >= 3000 && ident <= 3099; }

// The idents that become an action through StartActionFromMsg.
bool StartsAction(int32_t ident) {
    return (ident >= 5 && ident <= 27) || (ident >= 32 && ident <= 34) || (ident >= 57 && ident <= 67) ||
           IsOwnMoveCode(ident) || InList(ident, {6012, 6023, 6024, 20018, 20064, 20096, 20110, 65072, 65073});
}

// The messages that bring new feature and state words with them.
bool CarriesLooks(int32_t ident) { return InList(ident, {5, 6, 7, 9, 10, 11, 13, 20, 27, 6012, 20110}); }

struct OwnMoveMapping {
    int32_t first;
    int32_t last;
    int32_t action;  // 0: the code less 3000
};

// The player's own predicted actions and the actions they play.
constexpr OwnMoveMapping kOwnMoves[] = {
    {5, 5, 5},          {3009, 3009, 5},       {3005, 3005, kActComboFollowUp},  {3010, 3016, 0},   {3018, 3019, 0},
    {3024, 3024, 0},    {3060, 3068, 0},       {3071, 3071, 0},      {3017, 3017, 17},  {3025, 3025, 8},
    {3031, 3031, 58},   {3036, 3036, 25},      {3037, 3037, 26},     {3039, 3039, 36},  {3040, 3040, 57},
    {3041, 3041, 59},   {3042, 3042, 20064},
};

// The first matching row wins. A null result is no refusal: MapOwnMove then leaves the ident as it
// is and the message still starts its action.
const OwnMoveMapping* FindOwnMove(int32_t ident) {
    for (const OwnMoveMapping& m : kOwnMoves) {
        if (ident >= m.first && ident <= m.last) return &m;
    }
    return nullptr;
}

// The fire code of a monster's spell by the fire message's number (100..104 map to 113..117); 0 copies
// nothing.
struct MonsterFire {
    int32_t number;
    int32_t code;
};
constexpr MonsterFire kMonsterFires[] = {{105, 119}, {106, 120}, {107, 121}, {108, 122},
                                         {109, 118}, {110, 123}, {112, 123}};

// 111 has no code here because FireMonsterSpell handles that number before it asks.
int32_t MonsterFireCode(int32_t number) {
    if (number >= 100 && number <= 104) return number + 13;
    for (const MonsterFire& fire : kMonsterFires) {
        if (fire.number == number) return fire.code;
    }
    return 0;
}

constexpr int32_t kHeldSpellDigit = 2;
constexpr int32_t kVanishSound = 109;
constexpr int32_t kAppearSound = 110;
constexpr int32_t kEffectFrames = 10;

}  // namespace

TActorAbility TActorAbility::FromBytes(std::span<const uint8_t> bytes) {
    bytes::ByteReader r(bytes);
    TActorAbility a;
    a.Level = r.U16(0);
    std::array<uint16_t, 2>* pairs[] = {&a.AC, &a.MAC, &a.DC, &a.MC, &a.SC};
    // Five pairs of four bytes fill offsets 2 to 21, which is why HP follows at 22.
    size_t at = 2;
    for (auto* pair : pairs) {
        (*pair)[0] = r.U16(at);
        (*pair)[1] = r.U16(at + 2);
        at += 4;
    }
    a.HP = r.I32(22);
    a.MP = r.I32(26);
    a.MaxHP = r.I32(30);
    a.MaxMP = r.I32(34);
    a.Exp = r.U32(38);
    a.MaxExp = r.U32(42);
    // The order of this list is the order in the block. Eleven words of two bytes from offset 46
    // end at 68, which is kSize.
    uint16_t* words[] = {&a.Weight, &a.MaxWeight, &a.WearWeight, &a.MaxWearWeight, &a.HandWeight, &a.MaxHandWeight,
                         &a.LiquorProgress, &a.LiquorCapacity, &a.Drunkenness, &a.DrinkValue, &a.DrinkValueMax};
    at = 46;
    for (uint16_t* word : words) {
        *word = r.U16(at);
        at += 2;
    }
    return a;
}

TChrMsg TChrMsg::CopyWithoutSpell() const { return TChrMsg{Ident, X, Y, Dir, State, Feature, Saying, Sound, nullptr}; }

TActor::TActor() : LastFrameChange(sys::TickMs()) {}

TActor::~TActor() = default;

bool TActor::IsPlayer() const { return this == Actors.PlayerActor; }

void TActor::QueueMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir, int32_t feature, int32_t state,
                      std::string saying, int32_t sound, std::unique_ptr<TSpellInfo> spell) {
    // A resting creature out of view is not stepped, so without this the new message could wait
    // until the rest runs out.
    Wake();
    // The record holds state before feature, the reverse of the parameters; both are int32_t, so
    // the compiler would not notice a swap.
    TChrMsg msg{ident, x, y, dir, state, feature, std::move(saying), sound, std::move(spell)};
    TGList<TChrMsg>::Guard guard(MsgQueue);
    if (MsgQueue.Count() >= kMaxQueuedMsgs) {
        ReportBadInput(BadInput::QueueFull, "TActor.QueueMsg: queue full, oldest message dropped");
        MsgQueue.Delete(0);
    }
    MsgQueue.Add(std::move(msg));
}

void TActor::ReplaceQueuedMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir, int32_t feature, int32_t state,
                              std::string saying, int32_t sound) {
    {
        // The guard ends with this block, before QueueMsg takes its own, so removing and adding
        // are two separate locked steps.
        TGList<TChrMsg>::Guard guard(MsgQueue);
        const bool player = IsPlayer();
        // Runs from the back so that a deletion does not shift entries still to be visited. With
        // 3011, 5 and 3013 queued on the player's creature, a new 3010 leaves just the 5 in front
        // of it.
        for (size_t i = MsgQueue.Count(); i-- > 0;) {
            const int32_t queued = MsgQueue[i].Ident;
            if (queued == ident || (player && IsOwnMoveCode(queued))) MsgQueue.Delete(i);
        }
    }
    QueueMsg(ident, x, y, dir, feature, state, std::move(saying), sound);
}

bool TActor::TakeQueuedMsg(TChrMsg& msg) {
    TGList<TChrMsg>::Guard guard(MsgQueue);
    if (MsgQueue.Empty()) return false;
    // The message is moved out together with its spell record, so the caller now owns that record.
    // When the queue is empty, msg keeps its old content.
    msg = MsgQueue.Extract(0);
    return true;
}

void TActor::DropQueuedOwnMoves() {
    TGList<TChrMsg>::Guard guard(MsgQueue);
    for (size_t i = MsgQueue.Count(); i-- > 0;) {
        const int32_t queued = MsgQueue[i].Ident;
        if (IsOwnMoveCode(queued) && !(queued >= 3060 && queued <= 3063)) MsgQueue.Delete(i);
    }
}

void TActor::ApplyMagicFireMsgs() {
    TGList<TChrMsg>::Guard guard(MsgQueue);
    // The index moves on only when nothing was deleted, since a deletion brings the next message
    // to the same index.
    for (size_t i = 0; i < MsgQueue.Count();) {
        const TChrMsg& msg = MsgQueue[i];
        // Fire messages reuse the general fields: X is the target id, Y the effect kind, Dir the
        // effect number, Feature and State the target cell. With no spell pending the message
        // stays queued, and HandleQueuedMsgs later discards it.
        if (msg.Ident == msgid::kMagicFire && CurSpell.FireCode != 0) {
            CurSpell.FireCode = 111;
            CurSpell.TargetId = msg.X;
            // A kind outside 0..15 is not stored, so the kind that came with the spell stays.
            if (msg.Y >= 0 && msg.Y < 16) CurSpell.EffectKind = static_cast<uint8_t>(msg.Y);
            CurSpell.EffectNum = msg.Dir;
            CurSpell.TargetX = msg.Feature;
            CurSpell.TargetY = msg.State;
            CurSpell.Ready = 1;
            // msg refers to the queue's own entry, so its fields must be read before this
            // deletion.
            MsgQueue.Delete(i);
        } else if (msg.Ident == msgid::kMagicFail && CurSpell.FireCode != 0) {
            // From here on no spell is pending, so a fire message further back in the queue is no
            // longer applied.
            CurSpell.FireCode = 0;
            MsgQueue.Delete(i);
        } else {
            ++i;
        }
    }
}

size_t TActor::QueuedMsgCount() {
    TGList<TChrMsg>::Guard guard(MsgQueue);
    return MsgQueue.Count();
}

void TActor::HandleQueuedMsgs() {
    TChrMsg msg;
    // One call may use up several messages: effects without an action, unknown idents and refused
    // moves leave Action at 0, and the next message is taken at once.
    while (Action == 0 && TakeQueuedMsg(msg)) {
        switch (msg.Ident) {
            case kActStruck:
                AttackerId = msg.Sound;
                StartActionFromMsg(msg);
                break;
            case msgid::kVanish:
            case msgid::kVanishSecond:
                if (Scene) Scene->AddActorEffect(*this, msg.Ident == msgid::kVanish ? 250 : 1590, kEffectFrames);
                engine::PlaySound(kVanishSound);
                break;
            case msgid::kAppear:
            case msgid::kAppearSecond:
                if (Scene) Scene->AddActorEffect(*this, msg.Ident == msgid::kAppear ? 260 : 1600, kEffectFrames);
                // The new ident leads StartActionFromMsg to its default case, which takes over the
                // cell and direction of the message.
                msg.Ident = kActTurn;
                StartActionFromMsg(msg);
                engine::PlaySound(kAppearSound);
                break;
            default:
                if (StartsAction(msg.Ident)) StartActionFromMsg(msg);
                break;
        }
    }
}

bool TActor::MapOwnMove(TChrMsg& msg) {
    // Both refusals come before anything is saved or changed, so a refused move leaves the
    // creature's state alone. Without a scene these moves are always refused.
    if (msg.Ident == 3011 && !(Scene && Scene->IsCellFree(msg.X, msg.Y))) return false;
    if ((msg.Ident == 3013 || msg.Ident == 3009) && !(Scene && Scene->CanRunTwoCells(CellX, CellY, msg.X, msg.Y))) {
        return false;
    }
    if (const OwnMoveMapping* mapping = FindOwnMove(msg.Ident)) {
        // Copied before the ident is mapped, so LastOwnMove keeps the original code, such as 3013
        // and not 13.
        LastOwnMove = msg.CopyWithoutSpell();
        if (msg.Ident == 3005 && msg.Spell) {
            // The combo follow-up's record carries the target's cell and id in these words.
            AttackTargetX = msg.Spell->TargetId;
            AttackTargetY = msg.Spell->EffectKind;
            AttackTargetId = msg.Spell->MagicId;
            msg.Spell.reset();
        }
        // The copy has no spell record, so the magic id is kept in its Dir.
        if (msg.Ident == 3017 && msg.Spell) LastOwnMove.Dir = msg.Spell->MagicId;
        msg.Ident = mapping->action != 0 ? mapping->action : msg.Ident - 3000;
    }
    // Reached by every accepted message on the player's creature, own move or not, and before
    // StartActionFromMsg writes the new cell; RevertMove goes back to these values.
    SavedX = CellX;
    SavedY = CellY;
    SavedDir = Dir;
    return true;
}

void TActor::FireMonsterSpell(TChrMsg& msg) {
    Casting = false;
    if (msg.Spell) {
        if (msg.Dir == 111) {
            // Tests the millions digit: 12000045 / 1000000 is 12, and 12 % 10 is 2, so this effect
            // is held. It goes to HeldEffect and CurSpell is not replaced.
            if ((std::abs(msg.Spell->EffectNum) / 1000000) % 10 == kHeldSpellDigit) {
                Casting = true;
                HeldEffect = msg.Spell->EffectNum;
            } else {
                CurSpell = *msg.Spell;
                CurSpell.FireCode = 124;
            }
        } else if (int32_t code = MonsterFireCode(msg.Dir); code != 0) {
            CurSpell = *msg.Spell;
            CurSpell.FireCode = code;
        }
        msg.Spell.reset();
    }
    if (Scene) Scene->NewMagic(*this, CurSpell);
    // Cleared only after NewMagic has received the spell with its code; left set, it would let
    // ApplyMagicFireMsgs treat the spell as still pending.
    CurSpell.FireCode = 0;
}

void TActor::StartActionFromMsg(TChrMsg& msg) {
    ActionStartX = CellX;
    ActionStartY = CellY;
    // Must come before the test of Dead, or a dead creature could not be revived.
    if (msg.Ident == kActRevive) {
        Dead = false;
        CorpseShown = false;
    }
    if (!Dead) {
        // Tested before MapOwnMove changes the ident: a predicted 3011 brings no looks, but as 11
        // it would overwrite Feature and State.
        if (CarriesLooks(msg.Ident)) {
            Feature = msg.Feature;
            State = msg.State;
            StateBit0 = (State & 1) != 0;
        }
        if (IsPlayer() && !MapOwnMove(msg)) return;
        switch (msg.Ident) {
            case kActStruck:
                StruckBy = msg.X;
                // Higher levels recover faster, down to a floor of 80 ms: level 10 gives 150,
                // level 24 gives 80, and level 40 stays at 80.
                StruckFrameTime = std::max(80, 200 - 5 * static_cast<int32_t>(Abil.Level));
                break;
            case msgid::kRushSecond:
                break;
            case kActSpell:
                SetDirChecked(msg.Dir);
                if (msg.Spell) {
                    CurSpell = *msg.Spell;
                    // Marks the spell as waiting, whatever code the record brought, so
                    // SpellFrameMayAdvance holds the casting until an answer or the time limit.
                    CurSpell.FireCode = -1;
                    CurSpell.TargetX = msg.X;
                    CurSpell.TargetY = msg.Y;
                    msg.Spell.reset();
                }
                break;
            case kActMonsterAttack:
                break;
            case kActMonsterSpellFire:
                FireMonsterSpell(msg);
                break;
            default:
                // Without a scene there is no map to ask, so only the general cell range is
                // tested. A rejected cell leaves the creature where it is, but the action still
                // starts.
                if (Scene ? Scene->AcceptsCell(msg.X, msg.Y) : TPlayScene::InCellRange(msg.X, msg.Y)) {
                    CellX = msg.X;
                    CellY = msg.Y;
                } else {
                    ReportBadInput(BadInput::CellOutsideMap, "TActor: cell outside the map ignored");
                }
                SetDirChecked(msg.Dir);
                break;
        }
        // Set before CalcActorFrame, which works from the current action.
        Action = msg.Ident;
        CalcActorFrame();
    } else if (msg.Ident == kActCorpse) {
        Action = kActCorpse;
        CalcActorFrame();
        CorpseShown = true;
    } else {
        // A dead creature takes nothing but its corpse message; others end here and leave Action
        // unchanged.
        return;
    }
    // Dead is set after the action has been set up, so the dying itself still plays. Later death
    // messages return above, so ActorDied is called once until a revival.
    if (msg.Ident == kActDieAtEnd || msg.Ident == kActDie) {
        Dead = true;
        if (Scene) Scene->ActorDied(this);
    }
    PlayActionStartSound();
}

bool TActor::AddPendingSpell(const TSpellInfo& spell) {
    // A full list refuses the new target, whereas a full message queue drops its oldest entry.
    if (PendingSpells.size() >= kMaxPendingSpells) {
        ReportBadInput(BadInput::SpellTargetsFull, "TActor.AddPendingSpell: spell target list full");
        return false;
    }
    PendingSpells.push_back(spell);
    return true;
}

bool TActor::IsAtRest() { return Action == 0 && QueuedMsgCount() == 0; }

void TActor::EndAction() {
    Wake();
    Action = 0;
    ActionEnded = true;
}

void TActor::RevertMove() {
    EndAction();
    if (IsPlayer()) {
        CellX = SavedX;
        CellY = SavedY;
        Dir = SavedDir;
    }
    DropQueuedOwnMoves();
}

void TActor::PlaceAt(int32_t x, int32_t y) {
    Wake();
    // The saved cell is set too, so that a later RevertMove does not return the creature to a cell
    // from before the map change.
    CellX = DisplayX = SavedX = x;
    CellY = DisplayY = SavedY = y;
    Action = 0;
    CurrentFrame = -1;
    DropQueuedOwnMoves();
}

void TActor::SetDirChecked(int32_t dir) {
    if (IsDirection(dir)) {
        Dir = static_cast<uint8_t>(dir);
    } else {
        ReportBadInput(BadInput::BadDirection, "TActor: direction outside 0..7 ignored");
    }
}

void TActor::SetCellAndDir(uint8_t dir, uint16_t x, uint16_t y, uint16_t steps) {
    Wake();
    SetDirChecked(dir);
    CellX = x;
    CellY = y;
    MoveSteps = steps;
}

int32_t TActor::GetBodyWidth() const { return BodySurface ? BodySurface->Width : 48; }
int32_t TActor::GetBodyHeight() const { return BodySurface ? BodySurface->Height : 70; }

bool TActor::HitTestBody(int32_t x, int32_t y) const {
    if (!BodySurface) return false;
    // A cross of five points must be drawn, so a lone pixel or one at the picture's edge beside a
    // blank one is no hit.
    const int32_t around[][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return std::all_of(std::begin(around), std::end(around),
                       [&](const int32_t* d) { return BodySurface->PixelAt(x + d[0], y + d[1]) != 0; });
}

void TActor::UpdateHurry() { Hurry = !IsPlayer() && QueuedMsgCount() >= 2; }

int32_t TActor::FrameWait() const {
    // Casting goes before Hurry. A FrameTime of 90 gives 50 ms while casting, 60 in a hurry and 90
    // otherwise; the player's creature does not get the casting rate.
    if (!IsPlayer() && Casting) return static_cast<int32_t>(std::nearbyint(FrameTime / 1.8));
    if (Hurry) return static_cast<int32_t>(std::nearbyint(FrameTime * 2 / 3.0));
    return FrameTime;
}

bool TActor::SpellFrameMayAdvance(uint32_t now) {
    // The unsigned difference stays right when the tick counter wraps. At exactly 3000 ms the
    // spell still waits.
    const bool timedOut = now - SpellTick > kSpellWaitMs;
    // With the code cleared, a fire message that arrives late is no longer applied.
    if (timedOut) CurSpell.FireCode = 0;
    // With 10 spell frames the hold is at frame 8, while the code is -1. At other frames the
    // casting advances only until the frame before EndFrame.
    if (SpellFrame == SpellFrameCount - 2 || timedOut) return CurSpell.FireCode != -1 || timedOut;
    return CurrentFrame < EndFrame - 1;
}

// The result is 1 or -1, as in HpAllowsRun, and must be compared with a number: as a plain
// condition -1 counts as true.
int32_t MagicDelayPassed() {
    return Guards.LastSpellTick.Since(sys::TickMs()) >= Guards.SpellWalkDelay ? 1 : -1;
}

int32_t HpAllowsRun(const TActor& actor) { return actor.Abil.HP >= 10 ? 1 : -1; }

}  // namespace vq
