// The effect-layer fighters: frames, effect and death layers by race, the fairy's aura and spells, and
// the small subclasses that change one race's effect.
#include "actors/MonActorGas.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "actors/ActorKinds.h"
#include "engine/DrawEIImages.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint8_t kFairyRace = 102;
constexpr uint8_t kSlashRace = 96;        // its slash starts two frames into the attack
constexpr uint8_t kLongEffectRace = 20;   // its effect runs one frame past the attack
constexpr int32_t kSlashStartIndex = 2;
constexpr int32_t kDirections16 = 16;

// Races whose dying (34) shows the death layer.
constexpr std::initializer_list<int32_t> kDeathLayerRaces = {40, 65, 66, 67, 68, kFairyRace};

// The fairy's casts: the sounds of its attack and second cast, its spells and their pictures.
constexpr int32_t kFairyAttackStartSound = 11000;
constexpr int32_t kFairyAttackFlightSound = 11002;
constexpr int32_t kCastStartSound = 11010;
constexpr int32_t kCastFlightSound = 11012;
// Passed to NewMagic for both fairy spells; the second number, 100 or 101, is what tells them
// apart.
constexpr int32_t kFairySpellFireCode = 111;
constexpr uint8_t kFairySpellKind = 1;
constexpr int32_t kFairyAttackSpell = 100;
constexpr int32_t kFairyCastSpell = 101;
constexpr int32_t kFairyAttackPicture = 100;  // Data\Magic5
constexpr int32_t kFairyCastPicture = 280;
constexpr int32_t kFairyAuraLibrary = 18;
constexpr int32_t kFairyAuraPicture = 560;

// Which direction turns a layer's pictures.
enum class Facing : uint8_t { None, Attack, Body, Target16 };

// One layer picture of a race: monster library `library`, picture first + perDir × direction + the
// layer's frame index.
struct LayerPicture {
    uint8_t race;
    int32_t library;
    int32_t first;
    // Pictures to skip per direction, 0 for a layer that looks the same whichever way the monster
    // faces. Race 20 attacking in direction 3, at effect index 4, shows 1800 + 10 × 3 + 4 = 1834
    // of library 4.
    int32_t perDir;
    Facing facing;
};

// The attack effect by race (the frame index is the effect layer's).
constexpr LayerPicture kEffectPictures[] = {
    {16, 3, 1444, 10, Facing::Attack},  {20, 4, 1800, 10, Facing::Attack},   {21, 4, 1900, 10, Facing::Attack},
    {24, 1, 760, 8, Facing::Body},      {40, 5, 350, 10, Facing::Target16},  {52, 4, 3590, 10, Facing::Attack},
    {53, 3, 3590, 10, Facing::Attack},  {64, 20, 720, 10, Facing::Attack},   {96, 25, 426, 10, Facing::Body},
    {97, 25, 932, 10, Facing::Body},
};
// The death layer by race (the frame index is the body's).
constexpr LayerPicture kDeathPictures[] = {
    {40, 5, 340, 0, Facing::None},      {65, 20, 350, 0, Facing::None},     {66, 20, 1600, 0, Facing::None},
    {67, 20, 1160, 10, Facing::Body},   {68, 20, 1600, 0, Facing::None},
    {kFairyRace, 18, 1180, 10, Facing::Body},
};

// Gives null for a race without a row, and the callers then leave the layer's picture untouched.
const LayerPicture* FindPicture(const auto& table, uint8_t race) {
    for (const LayerPicture& row : table) {
        if (row.race == race) return &row;
    }
    return nullptr;
}

std::string MonsterLibraryName(int32_t n) { return "Data\\Mon" + std::to_string(n); }

}  // namespace

// ---- Frames ----

void TGasKuDeGi::EffectOver(int32_t first, int32_t last, int32_t frameTime) {
    // Start and current frame are set together so the layer begins at index 0. EffectLayerOn is
    // not changed here: a range can be prepared while the layer stays hidden, which the delayed
    // slash relies on.
    EffectStartFrame = EffectFrame = first;
    EffectEndFrame = last;
    EffectFrameTick = sys::TickMs();
    EffectFrameTime = frameTime;
}

int32_t TGasKuDeGi::DirectionToTarget() const {
    const TActor* target = Scene ? Scene->FindActorById(AttackTargetId) : nullptr;
    // Without a scene or a target the body's eight-way direction is doubled to fit the sixteen-way
    // scale, so direction 3 becomes 6. A result outside 0..15 falls back the same way.
    if (!target) return 2 * Dir;
    int32_t sx = 0, sy = 0, tx = 0, ty = 0;
    Scene->CellToScreen(CellX, CellY, sx, sy);
    Scene->CellToScreen(target->CellX, target->CellY, tx, ty);
    const int32_t dir16 = AngleDirection16(sx, sy, tx, ty);
    return dir16 >= 0 && dir16 < kDirections16 ? dir16 : 2 * Dir;
}

void TGasKuDeGi::TakeAttack(const TActorActionTable& table) {
    TakeEntry(table[ActAttack], Dir);
    ClearShift();
    // The slash of race 96 waits for its attack's third frame; a slash still running from the last
    // attack would otherwise play over the new one's first frames.
    EffectLayerOn = Race != kSlashRace;
    // The direction is kept apart from Dir, so an effect that turns with the attack keeps its
    // heading if the body turns while it plays.
    AttackDir = Dir;
    EffectOverBody();
    if (Race == kLongEffectRace) ++EffectEndFrame;
    // Worked out once as the attack begins; the effect does not follow a target that moves
    // afterwards.
    TargetDir16 = DirectionToTarget();
    // Other races leave the spell sounds alone. For the fairy the start sound plays now, and the
    // flight sound waits until EffectLayerChecked has made the spell.
    if (Race != kFairyRace) return;
    SpellStartSound = kFairyAttackStartSound;
    SpellFlightSound = kFairyAttackFlightSound;
    engine::PlaySound(SpellStartSound);
}

void TGasKuDeGi::TakeSecondCast(const TActorActionTable& table) {
    // The body plays the same entry as in the attack. What differs for the fairy is the sounds,
    // the layer picture and the spell, the last two chosen later from Action.
    TakeEntry(table[ActAttack], Dir);
    EffectLayerOn = true;
    EffectOverBody();
    ClearShift();
    SpellStartSound = kCastStartSound;
    SpellFlightSound = kCastFlightSound;
    engine::PlaySound(SpellStartSound);
}

void TGasKuDeGi::CalcActorFrame() {
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    // Being struck and dying are settled first and leave the method, so the switch below deals
    // only with the remaining actions. The death layer is switched on here because its pictures
    // follow the dying body's frames.
    if (TakeStruckOrDying(t)) {
        if (Action == kActDie && InList(Race, kDeathLayerRaces)) DeathEffectOn = true;
        return;
    }
    switch (Action) {
        case kActTurn:
            TakeEntry(t[ActStand], Dir);
            IdleFrameCount = t[ActStand].Frames;
            ClearShift();
            break;
        case kActWalk:
            TakeWalk(t, false);
            break;
        case kActHit:
        // Both actions share frames and effect setup, but the fairy shows a layer picture and
        // makes a spell only for the cast; its plain hit clears the picture.
        case kActCast:
            TakeAttack(t);
            break;
        case kActCastSecond:
            TakeSecondCast(t);
            break;
        case kActCorpse:
            // The corpse takes the entry with direction 0, whatever way the monster faces.
            TakeEntry(t[ActDeath], 0);
            break;
        default:
            break;
    }
}

int32_t TGasKuDeGi::GetIdleFrame(bool /*fightStance*/) {
    return ActionTable ? StandardIdleFrame(*ActionTable) : 0;
}

// ---- The step ----

void TGasKuDeGi::FamilyFrameStep(bool skipsMultiMove) {
    // The two lists differ only in kActMultiMove, which is left out of the monster step when the
    // flag is set.
    if (skipsMultiMove) {
        MonsterFrameStep({{kActWalk, kActStepBack, kActMultiMove, kActRun}, true});
    } else {
        MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, true});
    }
}

void TGasKuDeGi::StartDelayedSlash() {
    // Index 2 is the attack's third body frame. The body can stay on it for several steps, so the
    // next check is needed to keep the slash from starting again.
    if (Race != kSlashRace || Action != kActHit || BodyIndex() != kSlashStartIndex) return;
    // Once started, the slash has left its first frame or is running.
    if (EffectLayerOn || EffectFrame != EffectStartFrame) return;
    EffectLayerOn = true;
    // The tick was last set when the attack began; without a new one the slash's first frame would
    // already have used up its time.
    EffectFrameTick = sys::TickMs();
    // Effect pictures are fetched only while the layer is on, so the slash needs a load now to
    // have its picture for this frame.
    LoadSurface();
}

void TGasKuDeGi::Run() {
    // The slash is checked before the step, against the body frame reached so far.
    StartDelayedSlash();
    FamilyFrameStep(true);
}

void TGasKuDeGi::EffectLayerChecked() {
    // Acts on the frame before the last: with an end frame of 165 it waits for 164, moves the
    // layer to 165 and casts. Because the frame is moved on at once, the condition no longer holds
    // at the next check and the spell is made once per run.
    if (!FiresAtEffectEnd || !EffectLayerOn || EffectFrame != EffectEndFrame - 1) return;
    ++EffectFrame;
    if (Race != kFairyRace || !Scene) return;
    int32_t spell = 0;
    if (Action == kActCast) spell = kFairyAttackSpell;
    if (Action == kActCastSecond) spell = kFairyCastSpell;
    // The fairy's plain hit leaves the spell at 0 and ends here, with the layer already moved on.
    if (spell == 0) return;
    bool made = false;
    Scene->NewMagic(this, kFairySpellFireCode, spell, CellX, CellY, AttackTargetX, AttackTargetY, AttackTargetId,
                    kFairySpellKind, true, 0, made);
    // The flight sound depends on the flag NewMagic sets, so a spell that was not made stays
    // silent.
    if (made) engine::PlaySound(SpellFlightSound);
}

// ---- Pictures ----

void TGasKuDeGi::LoadFairyEffect() {
    engine::TEngZvImages* magic5 = ImageLibrary(LibSlot::Magic5);
    if (Action == kActCast) {
        Effect.Fetch(magic5, kFairyAttackPicture + EffectIndex(), "Data\\Magic5");
    } else if (Action == kActCastSecond) {
        Effect.Fetch(magic5, kFairyCastPicture + EffectIndex(), "Data\\Magic5");
    } else {
        // The plain attack has no picture of its own: the last cast's picture would stand frozen.
        Effect.Clear();
    }
}

void TGasKuDeGi::LoadRacePictures() {
    // Picks the direction each row asks for. Facing::None gives 0, so such a row depends on its
    // first picture and the frame index alone.
    const auto direction = [this](Facing facing) {
        switch (facing) {
            case Facing::Attack: return AttackDir;
            case Facing::Body: return static_cast<int32_t>(Dir);
            case Facing::Target16: return TargetDir16;
            case Facing::None: break;
        }
        return 0;
    };
    const auto fetch = [&](TMonPicture& picture, const LayerPicture& row, int32_t index) {
        picture.Fetch(MonsterLibrary(row.library), row.first + row.perDir * direction(row.facing) + index,
                      MonsterLibraryName(row.library));
    };
    if (EffectLayerOn) {
        if (Race == kFairyRace) {
            LoadFairyEffect();
        } else if (const LayerPicture* row = FindPicture(kEffectPictures, Race)) {
            // A race missing from the table keeps whatever Effect holds; subclasses with pictures
            // of their own fetch them after this method has run.
            fetch(Effect, *row, EffectIndex());
        }
    }
    if (DeathEffectOn) {
        // The death layer has no frame counter of its own: it takes the body's index and so stays
        // in step with the dying body.
        if (const LayerPicture* row = FindPicture(kDeathPictures, Race)) fetch(Death, *row, BodyIndex());
    }
}

void TGasKuDeGi::LoadSurface() {
    TActor::LoadSurface();
    LoadRacePictures();
    if (Race == kFairyRace) {
        // A negative CurrentFrame is raised to 0, so the number cannot fall below 560, the aura's
        // first picture.
        Aura.Fetch(MonsterLibrary(kFairyAuraLibrary), std::max(CurrentFrame, 0) + kFairyAuraPicture,
                   MonsterLibraryName(kFairyAuraLibrary));
    }
}

// ---- Drawing ----

void TGasKuDeGi::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    if (Dir > 7) return;
    Guarded("TGasKuDeGi.DrawChr", [&] {
        // The reload must come before the test of BodySurface, or a stale picture would be judged
        // and drawn.
        ReloadWhenStale();
        const uint8_t mode = BodyDrawMode();
        DrawLoopFx(x, y);
        if (!BodySurface || !ImageDraw) return;
        // Drawn before the body so that the aura lies beneath it. LoadSurface fills it for the
        // fairy race only. Without a body picture the aura and the health change are both skipped,
        // though the loop effects above have been drawn.
        DrawLayer(Aura, x, y);
        ImageDraw->DrawImageFx(BodySurface, x + BodyPX + ShiftX, y + BodyPY + ShiftY, mode);
        if (Actors.PlayerActor && Actors.PlayerActor->Option.ShowBlood) DrawHpChange();
    });
}

void TGasKuDeGi::DrawEff(int32_t x, int32_t y) {
    Guarded("TGasKuDeGi.DrawEff", [&] {
        // The two layers have separate flags and may show together; the death layer then lies on
        // top.
        if (EffectLayerOn) DrawLayer(Effect, x, y);
        if (DeathEffectOn) DrawLayer(Death, x, y);
    });
}

// ---- Subclasses that change one race's effect ----

namespace {

constexpr int32_t kEffectLightLevel = 2;

int32_t LightWhileEffect(const TActor& actor) {
    // Raises the light to at least 2 while the effect shows and never lowers it: level 0 becomes
    // 2, level 3 stays 3. Once the layer is off the monster's own level counts again.
    return actor.EffectLayerOn && actor.LightLevel < kEffectLightLevel ? kEffectLightLevel : actor.LightLevel;
}

constexpr int32_t kExplosionLibrary = 14;
constexpr int32_t kExplosionPicture = 730;
constexpr uint8_t kScorpionRace = 60;
constexpr int32_t kScorpionLibrary = 19;
constexpr int32_t kScorpionPicture = 430;
constexpr uint8_t kBossPigRace = 61;
constexpr int32_t kBossPigLibrary = 19;
constexpr int32_t kBossPigPicture = 860;

}  // namespace

int32_t TFireCowFaceMon::GetLightLevel() const { return LightWhileEffect(*this); }
int32_t TCowFaceKing::GetLightLevel() const { return LightWhileEffect(*this); }

void TExplosionSpider::CalcActorFrame() {
    TGasKuDeGi::CalcActorFrame();
    // Without a table the base call has set no frames, so there is no body range to lay an effect
    // over.
    if (!ActionTable) return;
    // The base turns the layer on for a hit; this monster saves its effect for dying, when the
    // explosion runs over the dying body's frames.
    if (Action == kActHit) EffectLayerOn = false;
    if (Action == kActDie) {
        EffectOverBody();
        EffectLayerOn = true;
    }
}

void TExplosionSpider::LoadSurface() {
    // The base runs first, so the explosion picture replaces whatever it fetched into Effect.
    TGasKuDeGi::LoadSurface();
    if (EffectLayerOn) {
        Effect.Fetch(MonsterLibrary(kExplosionLibrary), kExplosionPicture + EffectIndex(),
                     MonsterLibraryName(kExplosionLibrary));
    }
}

void TElectronicScolpionMon::CalcActorFrame() {
    // Only the hit and the cast differ from the base. They are split off before the base is
    // called, so BeginFrames is not run twice for one action.
    if (Action != kActHit && Action != kActCast) {
        TGasKuDeGi::CalcActorFrame();
        return;
    }
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    if (Action == kActHit) {
        // The hit leaves without setting up an effect; only the cast below turns the layer on.
        TakeHit(*table, Dir);
        return;
    }
    TakeEntry((*table)[ActSpecial], Dir);
    FightStanceTick = sys::TickMs();
    ClearShift();
    EffectLayerOn = true;
    AttackDir = Dir;
    EffectOverBody();
}

void TElectronicScolpionMon::LoadSurface() {
    TGasKuDeGi::LoadSurface();
    if (Race == kScorpionRace && Action == kActCast && EffectLayerOn) {
        // Ten pictures a direction, by the direction stored when the cast began: direction 2 at
        // effect index 3 gives 430 + 20 + 3 = 453.
        Effect.Fetch(MonsterLibrary(kScorpionLibrary), kScorpionPicture + 10 * AttackDir + EffectIndex(),
                     MonsterLibraryName(kScorpionLibrary));
    }
}

void TBossPigMon::LoadSurface() {
    TGasKuDeGi::LoadSurface();
    // Unlike the scorpion's, this effect is not tied to the cast: it is fetched for any action
    // while the layer is on. Direction 5 at index 0 gives 860 + 50 = 910.
    if (Race == kBossPigRace && EffectLayerOn) {
        Effect.Fetch(MonsterLibrary(kBossPigLibrary), kBossPigPicture + 10 * AttackDir + EffectIndex(),
                     MonsterLibraryName(kBossPigLibrary));
    }
}

}  // namespace vq
