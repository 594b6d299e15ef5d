// The magic-effect base: set-up by kind, flight with homing, explosion, the life limit, drawing of
// the two phases, and the picture source of every effect number.
#include "actors/MagicEff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

#include "actors/Actor.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "engine/DrawEIImages.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

using engine::TEngZvImages;

constexpr int32_t kCellW = TPlayScene::kCellWidth;
constexpr int32_t kCellH = TPlayScene::kCellHeight;
// The step of the flight position per call, and the speed of a flight without a target creature.
constexpr double kFlyStep = 12.0 / 700.0;
constexpr double kStraightSpeed = 1.0 / 900.0;
constexpr int32_t kMainAxisSpeed = 500;
// Used twice: Fly takes a missile within this many pixels on both axes as arrived, and DrawEff
// hides a flight until it is farther than this from its start.
constexpr int32_t kArrivalZone = 15;
constexpr int32_t kExplosionOffset = 170;
constexpr int32_t kDragonFireSound = 8208;

// ---- Set-up by kind ----

// Which effect numbers of a kind have their own frame counts.
enum class KindGroup : uint8_t { None, Missile, Placed };
enum class KindLibrary : uint8_t { Magic, MonsterEntry20, Magic2 };

// What a kind gives a new effect before its number changes anything. A fixed kind starts out as
// exploded and so skips the flight. A frameCount of -1 is a placeholder that PlaceFixed replaces
// with the explosion frames on the first step.
struct KindSetup {
    bool fixed;
    int32_t frameCount;
    int32_t explosionFrames;
    bool callerRepeat;  // the repeat flag is the caller's (else false)
    KindGroup group;
    KindLibrary library;
};

// Kinds 0..18; every other kind flies without frames, as kind 4.
constexpr KindSetup kFlyingNoFrames{false, 0, 0, false, KindGroup::None, KindLibrary::Magic};
constexpr KindSetup kPlacedKind{true, -1, 10, false, KindGroup::Placed, KindLibrary::Magic};
constexpr KindSetup kMissileKind{false, 6, 10, true, KindGroup::Missile, KindLibrary::Magic};
// The row position is the kind number, so rows must not be reordered or removed; a new kind goes
// at the end and the array size grows with it.
constexpr std::array<KindSetup, 19> kKindSetups{{
    {true, -1, 20, false, KindGroup::None, KindLibrary::Magic},               // 0
    kMissileKind,                                                             // 1
    kPlacedKind,                                                              // 2
    {false, 3, 3, true, KindGroup::None, KindLibrary::Magic},                 // 3
    kFlyingNoFrames,                                                          // 4
    kFlyingNoFrames,                                                          // 5
    kPlacedKind,                                                              // 6
    kPlacedKind,                                                              // 7
    kMissileKind,                                                             // 8
    kMissileKind,                                                             // 9
    kFlyingNoFrames,                                                          // 10
    {false, 1, 1, true, KindGroup::None, KindLibrary::Magic},                 // 11
    {false, 6, 1, true, KindGroup::None, KindLibrary::Magic},                 // 12
    {true, 20, 20, false, KindGroup::None, KindLibrary::MonsterEntry20},      // 13
    {true, -1, 0, false, KindGroup::None, KindLibrary::Magic2},               // 14
    {false, 6, 2, true, KindGroup::None, KindLibrary::Magic},                 // 15
    {false, 1, 1, true, KindGroup::None, KindLibrary::Magic},                 // 16
    kPlacedKind,                                                              // 17
    kPlacedKind,                                                              // 18
}};

// Must differ from -1, which is a meaningful frame count in KindSetup.
constexpr int32_t kKeepKindValue = -2;  // the kind's value stays
struct NumberSetup {
    KindGroup group;
    int32_t effect;
    int32_t frameCount;
    int32_t explosionFrames;
    bool noExplosionImage;
};
// A row applies only when both the group and the effect number match: effect 39 gets 4 flight and
// 8 explosion frames with a missile kind, but keeps the kind's counts with a placed one. Where
// noExplosionImage is set, ExplosionImage stays 0 and the explosion frames count up from picture
// 0.
constexpr NumberSetup kNumberSetups[] = {
    {KindGroup::Missile, 38, 10, kKeepKindValue, false}, {KindGroup::Missile, 39, 4, 8, false},
    {KindGroup::Placed, 70, kKeepKindValue, 5, true},    {KindGroup::Placed, 71, kKeepKindValue, 20, true},
    {KindGroup::Placed, 72, kKeepKindValue, 10, true},   {KindGroup::Placed, 73, kKeepKindValue, 20, true},
    {KindGroup::Placed, 74, kKeepKindValue, 35, true},   {KindGroup::Placed, 80, kKeepKindValue, 5, true},
    {KindGroup::Placed, 90, kKeepKindValue, 30, false},
};

// The dragon's three fire attacks: where each leaves the dragon's cell point.
struct DragonFire {
    int32_t effect;
    int32_t dx;
    int32_t dy;
};
constexpr DragonFire kDragonFires[] = {{81, -14, 20}, {82, -70, -10}, {83, -60, -70}};
constexpr int32_t kDragonFireImage = 190;
constexpr int32_t kDragonFireFrames = 10;

// Kind is unchecked caller input, so the bound test keeps a number of 19 or more from reading past
// the table.
const KindSetup& SetupOfKind(uint8_t kind) { return kind < kKindSetups.size() ? kKindSetups[kind] : kFlyingNoFrames; }

TEngZvImages* KindLibraryOf(KindLibrary which) {
    switch (which) {
        case KindLibrary::MonsterEntry20: return MonsterLibraries[20];
        case KindLibrary::Magic2: return ImageLibrary(LibSlot::Magic2);
        case KindLibrary::Magic: break;
    }
    return ImageLibrary(LibSlot::Magic);
}

// ---- Picture sources ----

struct IndexRange {
    int32_t first;
    int32_t last;
    LibSlot slot;
};
// A library of the numbered monster family instead of a fixed slot.
struct MonsterEntry {
    int32_t index;
    int32_t entry;
};

// Both ends of a range are included. The ranges do not overlap, so the row order is free; a new
// row that overlapped an older one would lose to whichever comes first. An index without a row
// falls back to the Magic library.
constexpr IndexRange kSpellLibraries[] = {
    {8, 8, LibSlot::Magic2},     {27, 27, LibSlot::Magic2},     {33, 35, LibSlot::Magic2},
    {37, 39, LibSlot::Magic2},   {42, 48, LibSlot::Magic2},     {73, 73, LibSlot::Magic2},
    {75, 75, LibSlot::Magic2},   {41, 41, LibSlot::Magic5},     {90, 90, LibSlot::Magic5},
    {50, 51, LibSlot::Magic6},   {59, 64, LibSlot::Magic4},     {65, 65, LibSlot::Prguse2},
    {74, 74, LibSlot::Magic7},   {76, 76, LibSlot::Magic7},     {79, 79, LibSlot::Magic7},
    {80, 82, LibSlot::Dragon},   {89, 89, LibSlot::Dragon},     {99, 100, LibSlot::Magic5},
    {102, 112, LibSlot::CboEffect}, {113, 113, LibSlot::MagicCk}, {115, 118, LibSlot::MagicCk},
    {120, 121, LibSlot::MagicCk},   {123, 124, LibSlot::MagicCk},
};
// SpellLibrary looks here before the ranges, so an index listed in both tables would take the
// monster library.
constexpr MonsterEntry kSpellMonsterLibraries[] = {{31, 20}, {36, 21}, {40, 17}};

constexpr IndexRange kHitLibraries[] = {
    {5, 5, LibSlot::Magic2}, {7, 7, LibSlot::Magic2},  {16, 16, LibSlot::Magic2}, {6, 6, LibSlot::Magic5},
    {9, 9, LibSlot::Magic5}, {8, 8, LibSlot::Magic6},  {10, 10, LibSlot::Magic6}, {11, 11, LibSlot::Magic4},
    {12, 15, LibSlot::CboEffect}, {17, 18, LibSlot::Magic7},
};

struct IndexPicture {
    int32_t index;
    int32_t picture;
};
// First picture by index, separate from the library tables: an index missing here starts at
// picture 0 of its library, as 27 does in Magic2. 80 and 81 are missing because SpellPicture
// answers them before it searches this table.
constexpr IndexPicture kSpellPictures[] = {
    {1, 200},    {2, 400},    {3, 600},    {5, 900},    {6, 920},    {7, 940},    {8, 20},     {9, 940},
    {10, 940},   {11, 940},   {13, 1380},  {14, 1500},  {15, 1520},  {16, 940},   {17, 1560},  {18, 1590},
    {19, 1620},  {20, 1650},  {21, 1680},  {25, 3960},  {26, 1790},  {28, 3880},  {29, 3920},  {30, 3840},
    {32, 40},    {33, 130},   {34, 160},   {35, 190},   {37, 210},   {38, 400},   {39, 600},   {40, 1260},
    {42, 710},   {43, 740},   {44, 910},   {45, 940},   {46, 990},   {47, 1040},  {48, 1110},  {50, 630},
    {51, 710},   {60, 440},   {61, 270},   {62, 610},   {63, 210},   {64, 540},   {65, 690},   {73, 1040},
    {76, 50},    {79, 240},   {82, 180},   {89, 350},   {90, 790},   {99, 110},   {100, 290},  {102, 1040},
    {103, 1200}, {105, 650},  {106, 1440}, {108, 4210}, {109, 1600}, {111, 800},  {112, 1760}, {113, 180},
    {115, 260},  {116, 340},  {117, 350},  {118, 380},  {120, 400},  {121, 420},  {123, 510},  {124, 530},
};
constexpr IndexPicture kHitPictures[] = {
    {0, 800}, {1, 1410}, {2, 1700}, {3, 3480}, {4, 3390}, {5, 40},   {6, 470},   {7, 740},   {9, 630},
    {10, 510}, {11, 310}, {12, 160}, {13, 80}, {14, 320}, {15, 560}, {16, 1211}, {17, 140}, {18, 310},
};

TEngZvImages* LibraryOfIndex(std::span<const IndexRange> ranges, int32_t index) {
    for (const IndexRange& r : ranges) {
        if (index >= r.first && index <= r.last) return ImageLibrary(r.slot);
    }
    return ImageLibrary(LibSlot::Magic);
}

int32_t PictureOfIndex(std::span<const IndexPicture> pictures, int32_t index) {
    for (const IndexPicture& p : pictures) {
        if (p.index == index) return p.picture;
    }
    return 0;
}

TEngZvImages* SpellLibrary(int32_t index) {
    for (const MonsterEntry& m : kSpellMonsterLibraries) {
        if (m.index == index) return MonsterLibraries[m.entry];
    }
    return LibraryOfIndex(kSpellLibraries, index);
}

// Two pictures of the dragon's den depend on where the player stands.
int32_t SpellPicture(int32_t index) {
    const int32_t px = Actors.PlayerActor ? Actors.PlayerActor->CellX : 0;
    const int32_t py = Actors.PlayerActor ? Actors.PlayerActor->CellY : 0;
    if (index == 80) return px < 84 ? 140 : 130;
    // The condition groups as (px < 78 || py < 48): a player at 80,50 gets 150, one at 80,40 gets
    // 160. Without a player both coordinates count as 0, which gives 160.
    if (index == 81) return px < 78 || py < 48 ? 160 : 150;
    return PictureOfIndex(kSpellPictures, index);
}

int32_t Distance(int32_t a, int32_t b) { return std::abs(a - b); }

// k × d with the main axis scaled to ±500.
void AimVelocity(int32_t dx, int32_t dy, int32_t& vx, int32_t& vy) {
    // The floor of 1 prevents a division by zero when the point is already on the target; both
    // velocities then come out as 0. For dx 100 and dy -50, k is 5 and the velocity 500, -250.
    const int32_t ax = std::max(std::abs(dx), 1);
    const int32_t ay = std::max(std::abs(dy), 1);
    const double k = std::abs(dy) < std::abs(dx) ? double(kMainAxisSpeed) / ax : double(kMainAxisSpeed) / ay;
    vx = RoundHalfEven(k * dx);
    vy = RoundHalfEven(k * dy);
}

// Closes a tenth of the gap per call, at least 1, so it neither stalls on the integer division nor
// overshoots. From 0 toward 500 it gives 50, then 95; a gap below 20 closes by 1 a call.
int32_t Steer(int32_t velocity, int32_t wanted) {
    if (velocity < wanted) return velocity + std::max(1, (wanted - velocity) / 10);
    if (velocity > wanted) return velocity - std::max(1, (velocity - wanted) / 10);
    return velocity;
}

}  // namespace

void EffectImageBase(int32_t index, int32_t kind, TEngZvImages*& library, int32_t& firstPicture) {
    library = nullptr;
    firstPicture = 0;
    switch (kind) {
        case kSpellImages:
            library = SpellLibrary(index);
            firstPicture = SpellPicture(index);
            break;
        case kHitImages:
            library = LibraryOfIndex(kHitLibraries, index);
            firstPicture = PictureOfIndex(kHitPictures, index);
            break;
        case kComboImages:
            library = ImageLibrary(LibSlot::MagicCk);
            // Another index still gets the library, with picture 0.
            firstPicture = index == 0 ? 10 : index == 1 ? 430 : 0;
            break;
        default: break;
    }
}

// A distance of 15 is the wrap between directions 15 and 0, so it counts as one step; 14 to 0
// counts as a jump. Fly reads a jump as the missile having passed its target.
bool Dir16Jumped(int32_t a, int32_t b) {
    const int32_t d = std::abs(a - b);
    return !(d <= 1 || d == 15);
}

TMagicEff::TMagicEff(int32_t effectNumber, int32_t startImage, int32_t startX, int32_t startY, int32_t targetX,
                     int32_t targetY, uint8_t kind, bool repeat, int32_t targetId)
    : EffectNumber(effectNumber), StartImage(startImage), TargetX(targetX), TargetY(targetY), TargetId(targetId) {
    // The settings are layered: first the kind's row, then the matching number row, then the
    // dragon's fire, each overwriting the one before. The start point must be final before the
    // position, direction and velocity are derived from it further down.
    const KindSetup& setup = SetupOfKind(kind);
    Library = KindLibraryOf(setup.library);
    Exploded = setup.fixed;
    FrameCount = setup.frameCount;
    ExplosionFrames = setup.explosionFrames;
    Repeat = setup.callerRepeat && repeat;
    bool explosionImage = true;
    for (const NumberSetup& n : kNumberSetups) {
        if (n.group != setup.group || n.effect != effectNumber) continue;
        if (n.frameCount != kKeepKindValue) FrameCount = n.frameCount;
        if (n.explosionFrames != kKeepKindValue) ExplosionFrames = n.explosionFrames;
        explosionImage = !n.noExplosionImage;
    }
    if (setup.group == KindGroup::Missile) {
        for (const DragonFire& fire : kDragonFires) {
            if (fire.effect != effectNumber) continue;
            FrameCount = ExplosionFrames = kDragonFireFrames;
            Repeat = true;
            ExplosionImage = kDragonFireImage;
            explosionImage = false;
            // Moves the parameter, not a field, so that StartX, the flight position, the direction
            // and the first velocity all begin from the moved point.
            startX += fire.dx;
            startY += fire.dy;
            engine::PlaySound(kDragonFireSound);
        }
    }
    if (explosionImage) ExplosionImage = PictureAfter(StartImage, kExplosionOffset);
    StartX = CurX = startX;
    StartY = CurY = startY;
    // FlyX and FlyY carry the fractions of the position; CurX and CurY are their rounded values.
    // Adding steps to the rounded values would let the rounding errors pile up.
    FlyX = startX;
    FlyY = startY;
    if (Actors.PlayerActor) {
        // Remembers the view in which the start and target points are given. ViewShift measures
        // the player's later movement against it.
        ViewOriginX = Actors.PlayerActor->DisplayX * kCellW + Actors.PlayerActor->ShiftX;
        ViewOriginY = Actors.PlayerActor->DisplayY * kCellH + Actors.PlayerActor->ShiftY;
    }
    FlightTick = FrameTick = CreateTick = sys::TickMs();
    Dir16 = PrevDir16 = static_cast<uint8_t>(AngleDirection16(startX, startY, targetX, targetY));
    // The flight begins at full speed toward the target; Steer only bends the velocity from there.
    AimVelocity(targetX - startX, targetY - startY, VelX, VelY);
}

TMagicEff::Point TMagicEff::ViewShift() const {
    if (!Actors.PlayerActor) return {0, 0};
    return {Actors.PlayerActor->DisplayX * kCellW + Actors.PlayerActor->ShiftX - ViewOriginX,
            Actors.PlayerActor->DisplayY * kCellH + Actors.PlayerActor->ShiftY - ViewOriginY};
}

// CurX and CurY of a flight stay in the view of its creation, so the movement of the view is taken
// off for drawing. An explosion needs no such correction, since PlaceFixed already stores a point
// of the current screen.
TMagicEff::Point TMagicEff::FlightPoint() const {
    const Point shift = ViewShift();
    return {CurX - shift.x, CurY - shift.y};
}

TMagicEff::Point TMagicEff::CellPoint(int32_t cx, int32_t cy) const {
    Point p{0, 0};
    if (Scene) Scene->CellToScreen(cx, cy, p.x, p.y);
    return p;
}

bool TMagicEff::Beyond(int32_t distance) const {
    return Distance(CurX, StartX) > distance || Distance(CurY, StartY) > distance;
}

// The picture's own offsets are added to the point. The answer tells whether a picture was found,
// so it is true even when there is no ImageDraw to draw with; on failure the old PicOffsetX and
// PicOffsetY remain.
bool TMagicEff::DrawPicture(TEngZvImages* library, int32_t index, Point at, int32_t mode, int32_t lift) {
    if (!library) return false;
    int ox = 0, oy = 0;
    engine::TEngEIImages* picture = library->FetchImageXY(index, ox, oy);
    if (!picture) return false;
    PicOffsetX = ox;
    PicOffsetY = oy;
    if (ImageDraw) ImageDraw->DrawImage(picture, at.x + ox - 24, at.y + oy - lift, mode, 255);
    return true;
}

bool TMagicEff::StepFrames() {
    const uint32_t now = sys::TickMs();
    // Without frames there is nothing to run out, so the effect stays alive until the life limit.
    // This also carries a fixed effect with the placeholder -1 through its first step, before
    // PlaceFixed fills in the count.
    if (FrameCount < 1 && !Repeat) return true;
    // The unsigned difference stays right when the tick counter wraps. The frame moves on only
    // after more than FrameTime milliseconds, and by one frame a call however late the call comes.
    if (now - FrameTick <= static_cast<uint32_t>(std::max(FrameTime, 0))) return true;
    FrameTick = now;
    ++CurFrame;
    const int32_t last = LastFrame();
    if (CurFrame <= last) return true;
    if (Repeat) {
        CurFrame = StartFrame;
        return true;
    }
    CurFrame = last;
    return false;
}

// Unlike StepFrames it ignores Repeat and has no exception for an empty animation. The counter
// holds the extra runs and is used up in the caller's variable: 2 repeats play the animation three
// times before the answer is false.
bool TMagicEff::StepPlacedFrames(bool rewind, int32_t* repeats) {
    const uint32_t now = sys::TickMs();
    if (now - FrameTick <= static_cast<uint32_t>(std::max(FrameTime, 0))) return true;
    FrameTick = now;
    ++CurFrame;
    if (CurFrame <= LastFrame()) return true;
    if (repeats && *repeats >= 1) {
        --*repeats;
        CurFrame = StartFrame;
        return true;
    }
    CurFrame = rewind ? StartFrame : LastFrame();
    return false;
}

// The sum is formed in 64 bits so that a large StartFrame cannot overflow. Start 10 with 5 frames
// ends at 14.
int32_t TMagicEff::LastFrame() const { return ClampToInt32(int64_t{StartFrame} + FrameCount - 1); }

int32_t TMagicEff::PictureAfter(int32_t first, int64_t step) { return ClampToInt32(first + step); }

// Needs a Target; both callers make sure of it. The creature's cell point belongs to the current
// screen, so the view shift is added to bring it into the creation view, where the flight is
// calculated.
void TMagicEff::FollowTarget() {
    FlightTick = sys::TickMs();
    const Point p = CellPoint(Target->DisplayX, Target->DisplayY);
    const Point shift = ViewShift();
    TargetX = p.x + shift.x;
    TargetY = p.y + shift.y;
}

void TMagicEff::Fly() {
    if (Target) FollowTarget();
    AimVelocity(TargetX - CurX, TargetY - CurY, WantVelX, WantVelY);
    VelX = Steer(VelX, WantVelX);
    VelY = Steer(VelY, WantVelY);
    FlyX += VelX * kFlyStep;
    FlyY += VelY * kFlyStep;
    CurX = RoundHalfEven(FlyX);
    CurY = RoundHalfEven(FlyY);
    const int32_t d = AngleDirection16(CurX, CurY, TargetX, TargetY);
    const int32_t distX = Distance(TargetX, CurX);
    const int32_t distY = Distance(TargetY, CurY);
    // Arrival has three signs: close on both axes, no nearer on either axis than at the previous
    // step, or a direction that jumped. The last two catch a missile that steps over the zone. The
    // previous distances start at kFarAway, so the second test does not fire on the first step.
    const bool arrived = (distX <= kArrivalZone && distY <= kArrivalZone) ||
                         (distX >= PrevDistX && distY >= PrevDistY) || Dir16Jumped(PrevDir16, d);
    if (!arrived) {
        PrevDistX = distX;
        PrevDistY = distY;
    }
    PrevDir16 = static_cast<uint8_t>(d);
    if (!Target && !TargetLeft) {
        // Without a creature to aim at the flight runs straight by time and never arrives.
        const double elapsed = sys::TickMs() - FlightTick;
        // Replaces the stepped position with one calculated from the start and the whole elapsed
        // time: a velocity of 500 after 90 milliseconds gives 50 pixels.
        CurX = StartX + RoundHalfEven(VelX * kStraightSpeed * elapsed);
        CurY = StartY + RoundHalfEven(VelY * kStraightSpeed * elapsed);
    }
    if (Scene) Scene->ScreenToCell(CurX, CurY, CurCellX, CurCellY);
    if (arrived && (Target || TargetLeft)) {
        StartExplosion();
        PlayArrivalSound();
    }
}

// Repeat must be cleared, or the explosion would loop until the life limit instead of running out
// and ending the effect.
void TMagicEff::StartExplosion() {
    Exploded = true;
    StartFrame = 0;
    FrameCount = ExplosionFrames;
    CurFrame = 0;
    Repeat = false;
}

void TMagicEff::PlayArrivalSound() const {
    if (!Caster) return;
    // -1 selects the sound by the caster's target wave name; another value is itself the sound
    // number.
    if (Caster->SpellFlightSound == -1) {
        engine::MyPlaySound(Caster->SpellTargetWav);
    } else {
        engine::PlaySound(Caster->SpellFlightSound);
    }
}

// Runs on each step of an exploded effect. With a target the point follows the creature, including
// its shift within the cell; without one it stays fixed on the ground by taking off the view
// shift.
void TMagicEff::PlaceFixed() {
    if (FrameCount == -1) FrameCount = ExplosionFrames;
    if (Target) {
        CurCellX = Target->DisplayX;
        CurCellY = Target->DisplayY;
        const Point p = CellPoint(CurCellX, CurCellY);
        CurX = p.x + Target->ShiftX;
        CurY = p.y + Target->ShiftY;
        return;
    }
    const Point shift = ViewShift();
    CurX = TargetX - shift.x;
    CurY = TargetY - shift.y;
    if (Scene) Scene->ScreenToCell(CurX, CurY, CurCellX, CurCellY);
}

bool TMagicEff::Advance() {
    const bool running = StepFrames();
    if (!Exploded) Fly();
    // Deliberately a second test and not an else: when Fly has just started the explosion, it is
    // placed in the same step, so it is not drawn at flight coordinates.
    if (Exploded) PlaceFixed();
    return running;
}

bool TMagicEff::Update() {
    if (!Advance()) return false;
    // Bounds repeating flights and those without a target, which have no arrival to end them.
    return sys::TickMs() - CreateTick <= kLifeMs;
}

void TMagicEff::ForgetActor(const TActor* actor) {
    if (!actor) return;
    if (Caster == actor) Caster = nullptr;
    if (Target != actor) return;
    // A flight goes on to where the creature was last and bursts there, with its sound; an explosion
    // stays at its point of the creation view.
    if (!Exploded) {
        // Reads the creature once more, so it has to come before Target is cleared, and the actor
        // must still exist when this is called.
        FollowTarget();
        TargetLeft = true;
    }
    Target = nullptr;
}

// Each direction has a block of ten pictures, the first block starting 10 after StartImage:
// direction 3, frame 2 is StartImage + 42. Fly updates PrevDir16 but not Dir16, so the missile
// keeps the facing of its launch.
void TMagicEff::DrawFlight() { DrawPicture(StartImage + 10 + 10 * Dir16 + CurFrame, FlightPoint(), kLight); }

void TMagicEff::DrawExplosion() { DrawPicture(ExplosionImage + CurFrame, {CurX, CurY}, kLight); }

void TMagicEff::DrawEff() {
    // Marks how far the drawing came, so that the log entry of an exception names the phase: 3 for
    // the flight, 7 for the explosion.
    int stage = 1;
    try {
        if (!Active) return;
        stage = 2;
        if (!(Beyond(kArrivalZone) || Exploded)) return;
        if (!Exploded) {
            stage = 3;
            DrawFlight();
            stage = 6;
        } else {
            stage = 7;
            DrawExplosion();
        }
        stage = 10;
    } catch (const std::exception&) {
        WriteDebugLog("TMagicEff.DrawEff:" + std::to_string(stage));
    }
}

}  // namespace vq
