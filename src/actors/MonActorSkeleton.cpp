// The skeleton family's base: its frames, idle frame, effect picture, the spell of message 6023, its
// body drawing and the missiles its kin throw.
#include "actors/MonActorSkeleton.h"

#include <iterator>
#include <string>

#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "actors/MagicEff.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The races whose attacks and dying show monster library 3 pictures from 340 on.
constexpr int32_t kBodyEffectLibrary = 3;
constexpr int32_t kBodyEffectFirst = 340;
// The race whose dying shows no effect, the one that digs out without a body, the one whose attacks
// keep the effect layer on, and the one that sinks backwards.
constexpr uint8_t kNoDyingEffectRace = 22;
constexpr uint8_t kBodilessDigRace = 23;
constexpr uint8_t kUncuttableAttackRace = 54;
constexpr uint8_t kBackwardSinkRace = 55;
constexpr int32_t kDiggingLibrary = 4;
// A first code overlay whose mode is exactly this takes its picture from the body frame.
constexpr int32_t kBodyFrameOverlayMode = 1;
// The corpses of these appearances are drawn one row early.
constexpr uint16_t kLowCorpseFirst = 30, kLowCorpseLast = 34, kLowCorpseOther = 151;

bool ShowsBodyEffect(uint8_t race) { return InList(race, {14, 15, 17, 22}); }

}  // namespace

// The action is copied first because TakeFamilyFrames sets Action to 0 for kActMonsterSpellFire,
// and the test below must still recognise it. Both flags are cleared before the frames are taken,
// since taking them may set either one again.
void TSkeletonOma::CalcActorFrame() {
    const int32_t action = Action;
    const TActorActionTable* table = BeginFrames();
    ReverseFrames = false;
    EffectLayerOn = false;
    if (!table) return;
    if (TakeFamilyFrames(*table) && !InList(action, {kActDieAtEnd, kActMonsterAttack, kActMonsterSpellFire})) {
        Casting = false;
    }
}

// Returns true when the action was handled here. On false CalcActorFrame leaves Casting as it is.
bool TSkeletonOma::TakeFamilyFrames(const TActorActionTable& t) {
    switch (Action) {
        case kActStepBack:
        case kActMultiMove: TakeWalk(t, true); return true;
        case kActWalk: TakeWalk(t, false); return true;
        case kActTurn:
            TakeEntry(t[ActStand], Dir);
            IdleFrameCount = t[ActStand].Frames;
            ClearShift();
            return true;
        case kActHit:
        case kActShoot:
        case kActCast:
            TakeHit(t, Dir);
            if (Race == kUncuttableAttackRace) EffectLayerOn = true;
            // Has to follow TakeHit, so that the effect starts from the new attack's StartFrame
            // and not the previous action's.
            EffectStartFrame = EffectFrame = StartFrame;
            return true;
        case kActRise:
            TakeEntry(t[ActDeath], Race == kBodilessDigRace ? 0 : Dir);
            ClearShift();
            return true;
        case kActSink:
            // Any other race leaves at once with false and takes no frames for sinking.
            if (Race != kBackwardSinkRace) return false;
            TakeEntry(t[ActSpecial], Dir);
            ReverseFrames = true;
            ClearShift();
            return true;
        case kActRevive: TakeEntry(t[ActDeath], Dir); return true;
        case kActCorpse: TakeEntry(t[ActDeath], 0); return true;
        case kActMonsterAttack: TakeAttackVariant(t); return true;
        // Takes no frames: it just drops the action, and the true result tells the caller it was
        // dealt with.
        case kActMonsterSpellFire: Action = 0; return true;
        default: break;
    }
    if (!TakeStruckOrDying(t)) return false;
    // Dying switches the layer on for races other than 22; LoadSurface then chooses the picture,
    // or switches the layer off again for race 23.
    if (Action == kActDie) EffectLayerOn = Race != kNoDyingEffectRace;
    return true;
}

void TSkeletonOma::TakeAttackVariant(const TActorActionTable& t) {
    static constexpr ActEntry kVariantEntries[] = {ActStand, ActAttack, ActAttack2, ActAttack3};
    // Only the low byte picks the entry: 0x0102 gives 2, which is ActAttack2. Values from 4 up
    // leave the frame range untouched, and 0 plays the stand entry without starting the fight
    // stance.
    const uint32_t variant = AttackVariant & 0xFF;
    if (variant >= std::size(kVariantEntries)) return;
    const TActionFrames& entry = t[kVariantEntries[variant]];
    StartFrame = entry.First(Dir);
    EndFrame = entry.Last(Dir);
    FrameTime = entry.FrameTime;
    if (variant > 0) FightStanceTick = sys::TickMs();
}

int32_t TSkeletonOma::GetIdleFrame(bool /*fightStance*/) {
    if (!ActionTable) return 0;
    if (Dead && ((Appearance >= kLowCorpseFirst && Appearance <= kLowCorpseLast) || Appearance == kLowCorpseOther)) {
        // Asking for the idle frame also sets this offset, and nothing in this method puts it
        // back.
        DrawRowOffset = 1;
    }
    return StandardIdleFrame(*ActionTable);
}

void TSkeletonOma::LoadSurface() {
    TActor::LoadSurface();
    // The overlay code packs decimal fields: 103045000 is mode 1, library 3, first picture 450.
    // With CurrentFrame 12 the picture fetched is 462.
    if (Overlay1On && Overlay1Code / 100000000 == kBodyFrameOverlayMode) {
        const int32_t library = (Overlay1Code / 1000000) % 100;
        Effect.Surface = FetchActorPicture(engine::LibraryById(library), (Overlay1Code / 100) % 10000 + CurrentFrame,
                                           OverlayPX, OverlayPY, "library " + std::to_string(library));
    }
    if (ShowsBodyEffect(Race)) {
        if (EffectLayerOn) {
            // Counts from the start of the action: CurrentFrame 205 with StartFrame 200 gives
            // picture 345. It comes after the overlay above and writes to the same Effect, so it
            // takes the overlay's place.
            FetchMonster(Effect, kBodyEffectLibrary, kBodyEffectFirst + CurrentFrame - StartFrame);
        }
    } else if (Race == kBodilessDigRace) {
        if (Action == kActRise) {
            // Dropping the body after TActor::LoadSurface leaves DrawChr with just the effect
            // layer, whose picture has the body's own index but comes from library 4.
            BodySurface = nullptr;
            FetchMonster(Effect, kDiggingLibrary, BodyBase + CurrentFrame);
            EffectLayerOn = true;
        } else {
            EffectLayerOn = false;
        }
    }
}

void TSkeletonOma::FetchMonster(TMonPicture& picture, int32_t library, int32_t index) {
    picture.Fetch(MonsterLibrary(library), index, "Data\\Mon" + std::to_string(library));
}

// The spell is checked after the frame step, so it sees the frame just reached.
void TSkeletonOma::Run() {
    MonsterFrameStep({kMovingActions, false});
    FireHeldSpell();
}

// Fires when the attack stands on its last frame. Zeroing FireCode keeps later calls on that same
// frame from firing again, and it is zeroed even when there is no scene to fire in.
void TSkeletonOma::FireHeldSpell() {
    if (Action != kActMonsterAttack || CurrentFrame != EndFrame || CurSpell.FireCode == 0) return;
    if (Scene) Scene->NewMagic(*this, CurSpell);
    CurSpell.FireCode = 0;
}

void TSkeletonOma::DrawHpChangeWhenShown() {
    // There may be no player actor yet, so the pointer is tested before its option is read.
    if (Actors.PlayerActor && Actors.PlayerActor->Option.ShowBlood) DrawHpChange();
}

void TSkeletonOma::DrawBody(int32_t x, int32_t y) {
    if (BodySurface && ImageDraw) {
        ImageDraw->DrawImageFx(BodySurface, x + BodyPX + ShiftX, y + BodyPY + ShiftY, BodyDrawMode());
    }
}

void TSkeletonOma::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    // The directions are 0 to 7; with a larger value nothing is drawn.
    if (Dir > 7) return;
    ReloadWhenStale();
    DrawTimedEffect(x, y);
    DrawLoopFx(x, y);
    if (BodySurface) {
        DrawHpChangeWhenShown();
        DrawBody(x, y);
    }
    // Drawn last, over the body, and outside the body test, because race 23 has no body surface
    // while it digs out.
    if (EffectLayerOn) DrawLayer(Effect, x, y);
}

// Meant to be called from BodyFrameStepped: the frame index must match exactly, so each step onto
// that frame of a kActShoot throws one missile.
void TSkeletonOma::ThrowMissileAt(const MissileShot& shot) {
    if (Action != kActShoot || CurrentFrame - StartFrame != shot.frameIndex || !Scene) return;
    TMagicEff* missile =
        Scene->CreateMissile(this, CellX, CellY, AttackTargetX, AttackTargetY, AttackTargetId, shot.kind);
    if (!missile) return;
    // kEffectLibrary is a marker for the shared effect pictures; other values are monster library
    // numbers.
    missile->Library = shot.library == kEffectLibrary ? ImageLibrary(LibSlot::Effect) : MonsterLibrary(shot.library);
    if (shot.frameTime >= 0) missile->FrameTime = shot.frameTime;
    // FlyImage belongs to TThrownEffect alone, so a missile of another class keeps its own
    // pictures in flight.
    if (auto* thrown = dynamic_cast<TThrownEffect*>(missile); thrown && shot.flyImage >= 0) {
        thrown->FlyImage = shot.flyImage;
    }
    if (shot.explosionImage >= 0) missile->ExplosionImage = shot.explosionImage;
}

// ---- The missile throwers ----

namespace {

// A negative value in a shot makes ThrowMissileAt leave that setting as CreateMissile made it.
constexpr int32_t kKeep = -1;
constexpr int32_t kAxeLibrary = 3;
constexpr int32_t kInsectLibrary = 22;
constexpr uint8_t kSecondAxeRace = 22;

}  // namespace

// Unlike the base's Run, this one and those of the throwers below do not call FireHeldSpell, so a
// held spell is not fired from them.
void TDualAxeOma::Run() { MonsterFrameStep({kMovingActions, false}); }

void TDualAxeOma::BodyFrameStepped() {
    constexpr int32_t kAxePicture = 447, kSecondAxePicture = 2967;
    // Race 22 throws picture 2967, other races 447. Frame time and explosion picture stay the
    // missile's own.
    ThrowMissileAt({2, 3, kAxeLibrary, kKeep, Race == kSecondAxeRace ? kSecondAxePicture : kAxePicture, kKeep});
}

void TArcherMon::Run() { MonsterFrameStep({kMovingActions, false}); }

void TArcherMon::BodyFrameStepped() { ThrowMissileAt({4, 11, kEffectLibrary, 30, 272, kKeep}); }

// Lists its skipped moves itself instead of using kMovingActions, as TPBOMA6Mon does.
void TPBOMA1Mon::Run() { MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, false}); }

// The one thrower here that also sets an explosion picture; the others pass kKeep for it.
void TPBOMA1Mon::BodyFrameStepped() { ThrowMissileAt({4, 15, kInsectLibrary, 50, 350, 430}); }

void TPBOMA6Mon::Run() { MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, false}); }

void TPBOMA6Mon::BodyFrameStepped() { ThrowMissileAt({4, 16, kInsectLibrary, 50, 1989, kKeep}); }

}  // namespace vq
