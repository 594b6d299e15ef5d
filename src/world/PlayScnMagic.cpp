// The play screen's effect factory: spells at their fire frame, monster attacks and server ground
// effects become effect objects, built from the recipe tables below; monster missiles; the effect
// lists with their bound and their step.
#include <array>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/DebugLog.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "world/BadInput.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

using engine::TEngZvImages;

// Effect numbers the picture tables know: 1..213 and picture numbers given as 0 or below.
constexpr int32_t kLastTableEffect = 213;
// A number from 0 down to this is negated in NewMagic and used directly as the first picture: -500
// means picture 500, with no library looked up.
constexpr int32_t kLowestPictureEffect = -99999;
// The comparison is strict: 10000 itself is not unpacked and is then refused for lying above
// kLastTableEffect.
constexpr int32_t kPackedAbove = 10000;
// Fire codes from here to kLastMultiPart may be in the list more than once. This code itself still
// goes through the recipes; the multi-part branch starts one above it.
constexpr int32_t kOwnFireCode = 111;
constexpr int32_t kLastMultiPart = 124;
// The missiles a monster's attack throws, by kind; every other kind throws an axe.
enum MissileKind : uint8_t { kMissileArrow = 11, kMissileFireBall = 12, kMissileBug = 15 };

// The same sentinel value serves kSame and kAny, which is harmless because they stand in different
// fields. NewMagic refuses effect numbers below -99999, so no request can carry it as a real
// number.
constexpr int32_t kSame = std::numeric_limits<int32_t>::min();  // the value the object was made with
constexpr int32_t kAny = std::numeric_limits<int32_t>::min();   // a recipe for every effect number

enum class Make : uint8_t {
    Nothing,
    Plain,
    FenshenThunder,
    PHHit,
    FireFixed,
    FireDragon,
    Batter,
    JingLei,
    HuXiao,
    Sanyan,
    Thunder,       // at T, no creature
    FireGun,       // S to T
    LightThunder,  // S to T, aimed at the target creature
    ExploBujauk,   // S to T, aimed at the target creature
    GroundBujauk,  // S to T, magic code := the effect number
    FlyingBug,
    RedThunder,    // at T, no creature
    Lava,          // at T, no creature; `count` frames
};
// Keep leaves the target the constructor set, while Nobody clears it, so the two are not
// interchangeable.
enum class Aim : uint8_t { Keep, Target, Nobody, Caster };
enum class Lib : uint8_t { Keep, Request, MonsterEntry, Slot };

// Sets one bit per kind, so Kinds({0, 1, 3}) is 1 + 2 + 8 = 11. Each kind must be below 32 to fit
// the mask.
constexpr uint32_t Kinds(std::initializer_list<int> kinds) {
    uint32_t mask = 0;
    for (int k : kinds) mask |= 1u << k;
    return mask;
}

// One recipe: which object a kind and effect number make and what is set on it afterwards.
struct Recipe {
    uint32_t kinds;
    int32_t effect;
    Make make;
    int32_t kindArg = kSame;  // the kind given to the object (kSame: the request's)
    // Also bypasses the picture found for the effect number, which is why rows that name another
    // library usually give their own start.
    int32_t startImage = kSame;  // kSame: the request's first picture
    Aim aim = Aim::Keep;
    int32_t explosionImage = kSame;
    int32_t frameTime = kSame;
    int32_t explosionFrames = kSame;
    // For Make::Lava this is also a constructor argument, so a Lava row must give it; kSame would
    // be passed on as a huge negative count.
    int32_t frameCount = kSame;
    // Takes effect just on objects that are a TBatterMagicEff; ApplyRecipe passes over it for
    // others.
    int32_t imageShift = kSame;
    Lib lib = Lib::Keep;
    int32_t libValue = 0;  // entry of MonsterLibraries or LibSlot
    bool resetCaster = false;
    int32_t sound = 0;  // a sound played instead of building
};

constexpr uint32_t kSpellKinds = Kinds({0, 1, 3});
constexpr int32_t kMagic2 = static_cast<int32_t>(LibSlot::Magic2);
constexpr int32_t kMagic6 = static_cast<int32_t>(LibSlot::Magic6);
constexpr int32_t kMagic7 = static_cast<int32_t>(LibSlot::Magic7);

// Looked up in order; the first row of the request's kind with its effect number (or kAny) holds.
const Recipe kRecipes[] = {
    // Kinds 0, 1 and 3.
    {kSpellKinds, 39, Make::Plain, kSame, kSame, Aim::Target, kSame, kSame, kSame, 4, kSame, Lib::Request},
    {kSpellKinds, 42, Make::FenshenThunder, kSame, 10, Aim::Keep, kSame, kSame, kSame, kSame, kSame, Lib::Request},
    {kSpellKinds, 60, Make::PHHit, kSame, 0},
    {kSpellKinds, 63, Make::FireFixed, kSame, kSame, Aim::Target, kSame, kSame, 36, kSame, kSame, Lib::Request},
    {kSpellKinds, 100, Make::Plain, kSame, kSame, Aim::Target, 270, 120, 5, 3, kSame, Lib::Request},
    {kSpellKinds, 101, Make::Plain, kSame, kSame, Aim::Target, 450, 120, 10, kSame, kSame, Lib::Request},
    {kSpellKinds, 102, Make::FireDragon, kSame, 130, Aim::Target, 200, 120, 20, kSame, kSame, Lib::Request},
    {kSpellKinds, 103, Make::Batter, kSame, kSame, Aim::Target, 2770, 120, kSame, 5, 1570, Lib::Request, 0, true},
    {kSpellKinds, 106, Make::Batter, kSame, kSame, Aim::Target, 2580, 120, kSame, 3, 1770, Lib::Request, 0, true},
    {kSpellKinds, 107, Make::Batter, kSame, kSame, Aim::Target, 2251, 120, kSame, 3, 650, Lib::Request, 0, true},
    {kSpellKinds, 109, Make::JingLei, kSame, kSame, Aim::Target, 4240, 120, kSame, 4, 30, Lib::Request, 0, true},
    {kSpellKinds, 113, Make::Batter, kSame, kSame, Aim::Target, 2980, 50, kSame, 8, 1060, Lib::Request, 0, true},
    {kSpellKinds, kAny, Make::Plain, kSame, kSame, Aim::Target},
    // Kind 2.
    {Kinds({2}), 18, Make::Plain, 2, kSame, Aim::Target, 1570, 80},
    {Kinds({2}), 19, Make::Nothing},
    {Kinds({2}), 21, Make::Plain, 2, kSame, Aim::Nobody, 1660, 80, 20},
    {Kinds({2}), 26, Make::Plain, 2, kSame, Aim::Target, 3990, 80, 10},
    {Kinds({2}), 27, Make::Plain, 2, kSame, Aim::Nobody, 1800, 80, 10},
    {Kinds({2}), 30, Make::Plain, 2, kSame, Aim::Target, 3930, 80, 16},
    {Kinds({2}), 31, Make::Plain, 2, kSame, Aim::Nobody, 3850, 80, 20},
    {Kinds({2}), 34, Make::Plain, 2, kSame, Aim::Nobody, 140, 80, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 40, Make::Plain, 2, kSame, Aim::Nobody, 620, 80, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 45, Make::Plain, 2, kSame, Aim::Nobody, 920, 80, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 47, Make::Plain, 2, kSame, Aim::Nobody, 1010, 80, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 48, Make::Plain, 2, kSame, Aim::Nobody, 1060, 50, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 74, Make::Plain, 2, kSame, Aim::Nobody, 1060, 50, 20, kSame, kSame, Lib::Request},
    {Kinds({2}), 49, Make::Plain, 2, kSame, Aim::Nobody, 1110, 80, 10, kSame, kSame, Lib::Request},
    {Kinds({2}), 51, Make::Plain, 2, kSame, Aim::Nobody, 640, 70, 30, kSame, kSame, Lib::Request},
    {Kinds({2}), 77, Make::Plain, 2, kSame, Aim::Nobody, 70, 70, 8, kSame, kSame, Lib::Request},
    {Kinds({2}), 80, Make::Plain, 2, kSame, Aim::Nobody, 260, 70, 30, kSame, kSame, Lib::Request},
    {Kinds({2}), 102, Make::Plain, 2, 3730, Aim::Nobody, 3730, 200, 10, kSame, kSame, Lib::MonsterEntry, 23},
    {Kinds({2}), 112, Make::Batter, kSame, kSame, Aim::Target, 3150, 120, kSame, 7, 1120, Lib::Request, 0, true},
    {Kinds({2}), 118, Make::Nothing, kSame, kSame, Aim::Keep, kSame, kSame, kSame, kSame, kSame, Lib::Keep, 0, false,
     10715},
    {Kinds({2}), kAny, Make::Plain, 2, kSame, Aim::Target, kSame, 80},
    // Kind 4.
    {Kinds({4}), 35, Make::Plain, 2, kSame, Aim::Caster, 165, 60, 10, kSame, kSame, Lib::Request},
    // Kinds 5 and 6.
    {Kinds({5}), kAny, Make::FireGun, kSame, 930},
    {Kinds({6}), kAny, Make::LightThunder, kSame, 970},
    // Kind 7.
    {Kinds({7}), 9, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 70, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 71, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 72, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 73, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 74, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 80, Make::Thunder, kSame, 10, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({7}), 75, Make::Thunder, kSame, 20, Aim::Keep, kSame, kSame, 6, kSame, kSame, Lib::Slot, kMagic7},
    {Kinds({7}), 61, Make::Plain, 2, kSame, Aim::Nobody, 495, 80, 19, kSame, kSame, Lib::Request},
    {Kinds({7}), 62, Make::Plain, 2, kSame, Aim::Nobody, 390, 80, 25, kSame, kSame, Lib::Request},
    {Kinds({7}), 64, Make::Plain, 2, kSame, Aim::Nobody, 230, 80, 27, kSame, kSame, Lib::Request},
    {Kinds({7}), 65, Make::Plain, 2, kSame, Aim::Nobody, 561, 80, 37, kSame, kSame, Lib::Request},
    // Kind 8.
    {Kinds({8}), 10, Make::ExploBujauk, kSame, 1160, Aim::Keep, 1360, 80},
    {Kinds({8}), 17, Make::ExploBujauk, kSame, 1160, Aim::Keep, 1540},
    {Kinds({8}), 100, Make::ExploBujauk, kSame, 140, Aim::Target, 300, 80, 4, kSame, kSame, Lib::Request},
    {Kinds({8}), 104, Make::HuXiao, kSame, kSame, Aim::Target, 3740, 120, kSame, 5, 2380, Lib::Request, 0, true},
    {Kinds({8}), 110, Make::Sanyan, kSame, kSame, Aim::Target, 3560, 120, kSame, 5, 1640, Lib::Request, 0, true},
    // Kind 9.
    {Kinds({9}), 11, Make::GroundBujauk, kSame, 1160, Aim::Keep, kSame, kSame, 16},
    {Kinds({9}), 12, Make::GroundBujauk, kSame, 1160, Aim::Keep, kSame, kSame, 16},
    {Kinds({9}), 46, Make::GroundBujauk, kSame, 1160, Aim::Keep, kSame, kSame, 24},
    {Kinds({9}), kAny, Make::GroundBujauk, kSame, 1160},
    // Kind 13.
    {Kinds({13}), 32, Make::Plain, kSame, kSame, Aim::Target, 3580, 20, kSame, kSame, kSame, Lib::MonsterEntry, 20},
    {Kinds({13}), 37, Make::Plain, kSame, kSame, Aim::Target, 3520, 20, kSame, kSame, kSame, Lib::MonsterEntry, 21},
    {Kinds({13}), kAny, Make::Plain},
    // Kind 14.
    {Kinds({14}), 34, Make::Thunder, kSame, 140, Aim::Keep, kSame, kSame, 10, kSame, kSame, Lib::Slot, kMagic2},
    {Kinds({14}), 101, Make::Thunder, kSame, 100, Aim::Keep, kSame, kSame, 15, kSame, kSame, Lib::Slot, kMagic6},
    // Kinds 15, 17 and 18.
    {Kinds({15}), kAny, Make::FlyingBug, kSame, kSame, Aim::Target},
    {Kinds({17}), kAny, Make::RedThunder, kSame, 230, Aim::Keep, kSame, kSame, 6},
    {Kinds({18}), 91, Make::Lava, kSame, 470, Aim::Keep, kSame, kSame, kSame, 10},
    {Kinds({18}), 92, Make::Lava, kSame, 350, Aim::Keep, kSame, kSame, kSame, 35},
    {Kinds({18}), 93, Make::Lava, kSame, 440, Aim::Keep, kSame, kSame, kSame, 20},
};

// The kinds whose requests answer with the sound flag set, whatever they build.
constexpr uint32_t kSoundKinds = Kinds({0, 1, 3, 8, 9, 15});

// Returns the first matching row, so a kAny row has to stand after the numbered rows of its kind
// or it would hide them. The bound on kind keeps the shift within 32 bits. A kind without a
// fitting row, such as kind 4 with any effect but 35, gives nullptr and nothing is built.
const Recipe* FindRecipe(uint8_t kind, int32_t effect) {
    if (kind >= 32) return nullptr;
    for (const Recipe& r : kRecipes) {
        if ((r.kinds & (1u << kind)) && (r.effect == effect || r.effect == kAny)) return &r;
    }
    return nullptr;
}

// ---- Packed effect numbers ----

struct Packed {
    // Also the number of pictures per direction where a part's pictures depend on a facing.
    int32_t frames = 0;   // A
    int32_t picture = 0;  // B
    // Replaces the effect number for the rest of the request, so it picks both the table picture
    // and, for fire code 123, the sort of part.
    int32_t variant = 0;  // C
    int32_t library = 0;  // D
};

// Splits the decimal digits from the right: two for frames, four for the picture, one for the
// variant, the rest for the library. 503042010 gives m = 5030420 and p = 503, hence frames 10,
// picture 420, variant 3 and library 50.
Packed Unpack(int32_t n) {
    const int32_t m = n / 100;
    const int32_t p = m / 10000;
    return {n % 100, m % 10000, p % 10, p / 10};
}

// ---- Multi-part fire codes ----

enum class PartAim : uint8_t { Target, Mirror, NextCell, Cells3, Cells5 };
struct Part {
    PartAim aim;
    int32_t turn;  // k of the direction d + k
};
// Exploding parts become TExploBujaukEffect objects that fly the packed picture; Fixed parts are
// plain kind 2 effects that use it as their explosion picture.
enum class PartKind : uint8_t { Exploding, Fixed };
// Where d comes from: Angle takes the direction from start to target cell, Caster the caster's
// facing. None leaves it 0, which suits rows whose parts ignore direction.
enum class DirFrom : uint8_t { None, Angle, Caster };
struct MultiPart {
    int32_t fireCode;
    PartKind kind;
    DirFrom dir;
    std::array<Part, 8> parts;
    // Entries of parts beyond this are zero-filled and would read as a part at the target, so
    // loops must stop here and not at the array's size.
    size_t count;
};

constexpr Part kT{PartAim::Target, 0};
constexpr Part Next(int32_t k) { return {PartAim::NextCell, k}; }
constexpr Part Five(int32_t k) { return {PartAim::Cells5, k}; }

// Turns are eighths of a circle added to d: 1 and 7 are the neighbours on either side, 4 is
// straight behind. The order of the parts matters, since NewMagic adds the first one last.
constexpr MultiPart kMultiParts[] = {
    {113, PartKind::Exploding, DirFrom::None, {kT, Part{PartAim::Mirror, 0}}, 2},
    {114, PartKind::Exploding, DirFrom::Angle, {kT, Next(1), Next(7)}, 3},
    {115, PartKind::Exploding, DirFrom::Angle, {kT, Next(1), Next(7), Next(2), Next(6)}, 5},
    {116, PartKind::Exploding, DirFrom::Angle, {kT, Next(1), Next(7), Next(2), Next(6), Next(3), Next(5), Next(4)}, 8},
    {117, PartKind::Exploding, DirFrom::None, {kT}, 1},
    {118, PartKind::Fixed, DirFrom::Caster, {kT}, 1},
    {119, PartKind::Fixed, DirFrom::Caster, {Part{PartAim::Cells3, 0}, Five(4)}, 2},
    {120, PartKind::Fixed, DirFrom::Caster, {Five(0), Five(7), Five(1)}, 3},
    {121, PartKind::Fixed, DirFrom::Caster, {Five(0), Five(7), Five(1), Five(6), Five(2)}, 5},
    {122, PartKind::Fixed, DirFrom::Caster, {Five(0), Five(7), Five(1), Five(6), Five(2), Five(3), Five(4), Five(5)}, 8},
    {123, PartKind::Fixed, DirFrom::None, {kT}, 1},
    {124, PartKind::Fixed, DirFrom::None, {kT}, 1},
};

const MultiPart* FindMultiPart(int32_t fireCode) {
    for (const MultiPart& m : kMultiParts) {
        if (m.fireCode == fireCode) return &m;
    }
    return nullptr;
}

// Everything a recipe reads of one request.
struct Request {
    const TPlayScene* scene;
    TActor* caster;
    int32_t fireCode;
    // After unpacking this holds the variant digit, not the packed number.
    int32_t effect;
    Cell start;
    Cell target;
    int32_t sx, sy, tx, ty;  // screen points of the start and target cells
    uint8_t kind;
    bool loop;
    int32_t extra;
    // Stays nullptr for effect numbers of 0 or below, which carry a bare picture number.
    TEngZvImages* library;  // L (nullptr: none)
    int32_t picture;        // F
    TActor* tgt;
    // All zero when the effect number was not packed, so library id 0 is then what BuildParts
    // looks up.
    Packed packed;
};

// The end point is passed separately from the request so that a part can aim at a cell other than
// the requested target.
std::unique_ptr<TMagicEff> PlainEffect(const Request& q, int32_t kind, int32_t startImage, int32_t tx, int32_t ty) {
    return std::make_unique<TMagicEff>(q.fireCode, startImage, q.sx, q.sy, tx, ty, static_cast<uint8_t>(kind), q.loop,
                                       q.extra);
}

// For the classes that share TMagicEff's constructor arguments; they differ from a plain effect
// just in the type built.
template <typename T>
std::unique_ptr<TMagicEff> Standard(const Request& q, int32_t kind, int32_t startImage) {
    return std::make_unique<T>(q.fireCode, startImage, q.sx, q.sy, q.tx, q.ty, static_cast<uint8_t>(kind), q.loop,
                               q.extra);
}

// Fills the kSame fields from the request, then builds the object the row names. A nullptr result
// is a valid outcome and tells NewMagic to skip ApplyRecipe.
std::unique_ptr<TMagicEff> MakeObject(const Recipe& r, const Request& q) {
    const int32_t kind = r.kindArg == kSame ? q.kind : r.kindArg;
    const int32_t image = r.startImage == kSame ? q.picture : r.startImage;
    switch (r.make) {
        case Make::Nothing: return nullptr;
        case Make::Plain: return PlainEffect(q, kind, image, q.tx, q.ty);
        case Make::FenshenThunder:
            return std::make_unique<TfenshenThunder>(image, q.sx, q.sy, q.tx, q.ty, q.caster);
        case Make::PHHit: return std::make_unique<TPHHitEffect>(image, q.sx, q.sy, q.tx, q.ty, q.caster);
        case Make::FireFixed: return Standard<TFireFixedEffect>(q, kind, image);
        case Make::FireDragon: return Standard<TFireDragonEffect>(q, kind, image);
        case Make::Batter: return Standard<TBatterMagicEff>(q, kind, image);
        case Make::JingLei: return Standard<TJingLeiMagicEff>(q, kind, image);
        case Make::HuXiao: return Standard<THuXiaoMagicEff>(q, kind, image);
        case Make::Sanyan: return Standard<TBatterSanyanEff>(q, kind, image);
        case Make::Thunder: return std::make_unique<TThuderEffect>(image, q.tx, q.ty, nullptr);
        case Make::FireGun: return std::make_unique<TFireGunEffect>(image, q.sx, q.sy, q.tx, q.ty);
        case Make::LightThunder: return std::make_unique<TLightingThunder>(image, q.sx, q.sy, q.tx, q.ty, q.tgt);
        case Make::ExploBujauk: return std::make_unique<TExploBujaukEffect>(image, q.sx, q.sy, q.tx, q.ty, q.tgt);
        case Make::GroundBujauk:
            return std::make_unique<TBujaukGroundEffect>(image, q.effect, q.sx, q.sy, q.tx, q.ty);
        case Make::FlyingBug: return Standard<TFlyingBug>(q, kind, image);
        case Make::RedThunder: return std::make_unique<TRedThunderEffect>(image, q.tx, q.ty, nullptr);
        case Make::Lava: return std::make_unique<TLavaEffect>(image, q.tx, q.ty, nullptr, r.frameCount);
    }
    return nullptr;
}

// Takes the caster out of its casting state as soon as the effect is built, for the rows with
// resetCaster; a request without a caster is accepted.
void ResetCasting(TActor* caster) {
    if (!caster) return;
    caster->Action = 0;
    caster->Casting = false;
}

// Runs after construction, so what a row gives overrides the constructor's value, and each kSame
// field leaves that value standing.
void ApplyRecipe(const Recipe& r, const Request& q, TMagicEff& e) {
    switch (r.aim) {
        case Aim::Keep: break;
        case Aim::Target: e.Target = q.tgt; break;
        case Aim::Nobody: e.Target = nullptr; break;
        case Aim::Caster: e.Target = q.caster; break;
    }
    if (r.explosionImage != kSame) e.ExplosionImage = r.explosionImage;
    if (r.frameTime != kSame) e.FrameTime = r.frameTime;
    if (r.explosionFrames != kSame) e.ExplosionFrames = r.explosionFrames;
    if (r.frameCount != kSame) e.FrameCount = r.frameCount;
    if (r.imageShift != kSame) {
        // The cast lets one table column serve all classes: an object of another type yields
        // nullptr and the shift is ignored.
        if (auto* batter = dynamic_cast<TBatterMagicEff*>(&e)) batter->ImageShift = r.imageShift;
    }
    switch (r.lib) {
        case Lib::Keep: break;
        case Lib::Request:
            // With no library in the request the object keeps the one it was made with, instead of
            // losing it to a nullptr.
            if (q.library) e.Library = q.library;
            break;
        case Lib::MonsterEntry: e.Library = MonsterLibraries[r.libValue]; break;
        case Lib::Slot: e.Library = ImageLibrary(static_cast<LibSlot>(r.libValue)); break;
    }
    if (r.resetCaster) ResetCasting(q.caster);
}

}  // namespace

// ---- The lists ----

namespace {

// Takes ownership and returns a borrowed pointer, valid until the effect is removed from its list.
// Growth of the vector does not move the effect, since the list holds pointers. A null effect
// gives nullptr.
TMagicEff* Append(std::vector<std::unique_ptr<TMagicEff>>& list, std::unique_ptr<TMagicEff> effect,
                  TPlayScene* scene) {
    if (!effect) return nullptr;
    // At the bound the new effect is destroyed on return and the older ones stay, so callers must
    // accept nullptr.
    if (list.size() >= TPlayScene::kMaxEffects) {
        ReportBadInput(BadInput::EffectsFull, "TPlayScene: effect list full, effect dropped");
        return nullptr;
    }
    // Set before the effect enters the list, so that no listed effect is stepped without its
    // scene.
    effect->Scene = scene;
    list.push_back(std::move(effect));
    return list.back().get();
}

// Walks by index and reads the size afresh each round, so an effect appended to this list during
// Update does not upset the loop and is itself reached in the same pass.
void Step(std::vector<std::unique_ptr<TMagicEff>>& list) {
    for (size_t i = 0; i < list.size();) {
        TMagicEff* e = list[i].get();
        // Update returning false ends an effect. Empty entries and those not Active are passed
        // over and stay in the list.
        if (!e || !e->Active || e->Update()) {
            ++i;
            continue;
        }
        // The index is not advanced here: when entry 2 is erased, the former entry 3 moves into
        // its place and is stepped next.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

TMagicEff* TPlayScene::AddMagicEffect(std::unique_ptr<TMagicEff> effect) {
    return Append(MagicEffects, std::move(effect), this);
}

TMagicEff* TPlayScene::AddFlyingEffect(std::unique_ptr<TMagicEff> effect) {
    return Append(FlyingEffects, std::move(effect), this);
}

void TPlayScene::UpdateEffects() {
    // This list goes first, so a flying effect added while it is stepped is already updated in the
    // same call.
    Step(MagicEffects);
    Step(FlyingEffects);
}

// Effects hold plain pointers to their caster and target. Call this before an actor is destroyed,
// or effects still in either list could be left with a dangling pointer.
void TPlayScene::ForgetEffectActor(const TActor* actor) {
    for (auto* list : {&MagicEffects, &FlyingEffects}) {
        for (const auto& e : *list) {
            if (e) e->ForgetActor(actor);
        }
    }
}

void TPlayScene::AddActorEffect(TActor& actor, int32_t startImage, int32_t frames) {
    AddMagicEffect(std::make_unique<TCharEffect>(startImage, frames, &actor));
}

// ---- The factory ----

bool TPlayScene::NewMagic(TActor& caster, const TSpellInfo& spell) {
    bool sound = false;
    // The effect starts from the cell the caster stands on now, and a nonzero Ready is passed as
    // the loop argument.
    NewMagic(&caster, spell.FireCode, spell.EffectNum, caster.CellX, caster.CellY, spell.TargetX, spell.TargetY,
             spell.TargetId, spell.EffectKind, spell.Ready != 0, spell.Extra1, sound);
    return sound;
}

namespace {

// The cell a part aims at.
Cell PartCell(const Part& part, const Request& q, int32_t d) {
    // Directions wrap round the eight: with d = 6 and a turn of 3, 9 % 8 gives 1. This relies on d
    // not being negative.
    const int32_t dir = (d + part.turn) % 8;
    Cell c = q.start;
    switch (part.aim) {
        case PartAim::Target: return q.target;
        // Point reflection through the start cell: start (10, 10) and target (13, 8) give (7, 12).
        case PartAim::Mirror: return {2 * q.start.x - q.target.x, 2 * q.start.y - q.target.y};
        case PartAim::NextCell: return CellInFront(q.start.x, q.start.y, dir);
        case PartAim::Cells3: StepThreeInDirection(dir, c.x, c.y); return c;
        case PartAim::Cells5:
            // Both helpers move c in place, so the second step continues from where the first
            // ended.
            StepThreeInDirection(dir, c.x, c.y);
            StepTwoInDirection(dir, c.x, c.y);
            return c;
    }
    return c;
}

constexpr int32_t kPartExplosionImage = 110;
constexpr int32_t kFixedPartFrameTime = 100;

// Flies the packed picture from the start cell to the given point, with the packed frames as its
// flight frame count.
std::unique_ptr<TMagicEff> ExplodingPart(const Request& q, int32_t tx, int32_t ty) {
    auto e = std::make_unique<TExploBujaukEffect>(q.packed.picture, q.sx, q.sy, tx, ty, q.tgt);
    e->ExplosionImage = kPartExplosionImage;
    e->FrameCount = q.packed.frames;
    // The constructor was given the target creature; clearing it leaves the part bound to its
    // point. TargetPart sets it again where the creature is wanted.
    e->Target = nullptr;
    return e;
}

// Begins with the picture found for the variant digit and explodes with the packed picture and
// frames.
std::unique_ptr<TMagicEff> FixedPart(const Request& q, int32_t tx, int32_t ty) {
    auto e = PlainEffect(q, 2, q.picture, tx, ty);
    e->ExplosionImage = q.packed.picture;
    e->FrameTime = kFixedPartFrameTime;
    e->ExplosionFrames = q.packed.frames;
    return e;
}

// A part that turns with a direction: kind 2 on the caster's own cell.
std::unique_ptr<TMagicEff> TurnedPart(const Request& q, int32_t dir) {
    auto e = PlainEffect(q, 2, q.picture, q.sx, q.sy);
    // Each direction owns a run of as many pictures as there are frames: direction 3, 10 frames
    // and picture 420 give 3 * 10 + 420 = 450.
    e->ExplosionImage = dir * q.packed.frames + q.packed.picture;
    return e;
}

// The amulet of fire code 112 keeps the Magic library and its own pictures.
std::unique_ptr<TMagicEff> OwnAmulet(const Request& q) {
    auto e = std::make_unique<TExploBujaukEffect>(1640, q.sx, q.sy, q.tx, q.ty, q.tgt);
    e->ExplosionImage = 1800;
    e->FrameCount = 6;
    return e;
}

// Fire code 123 chooses its one part by the effect number; every choice aims at the target creature.
enum TargetPartKind : int32_t { kTargetExploding = 2, kTargetBigExploding = 3, kTargetFixed = 4 };

// The effect number here is the variant digit of a packed number; digits other than 2, 3 and 4
// fall back to a fixed part.
std::unique_ptr<TMagicEff> TargetPart(const Request& q) {
    constexpr int32_t kBigPicture = 420, kBigLibrary = 50;
    std::unique_ptr<TMagicEff> e;
    switch (q.effect) {
        case kTargetExploding:
        case kTargetBigExploding:
            e = ExplodingPart(q, q.tx, q.ty);
            // One picture and library pair has its own explosion. 503042010 unpacks to variant 3,
            // picture 420 and library 50 and so gets picture 580 with 10 frames; other variant 3
            // numbers keep the common explosion.
            if (q.effect == kTargetBigExploding && q.packed.picture == kBigPicture && q.packed.library == kBigLibrary) {
                e->ExplosionImage = 580;
                e->ExplosionFrames = 10;
            }
            break;
        case kTargetFixed:
            e = PlainEffect(q, 2, q.picture, q.tx, q.ty);
            // The pictures follow the target's facing, not the caster's; without a target the run
            // for direction 0 is used.
            e->ExplosionImage = (q.tgt ? q.tgt->Dir : 0) * q.packed.frames + q.packed.picture;
            e->FrameTime = kFixedPartFrameTime;
            e->ExplosionFrames = q.packed.frames;
            break;
        default: e = FixedPart(q, q.tx, q.ty); break;
    }
    // Must come after the switch, because ExplodingPart leaves the target empty.
    e->Target = q.tgt;
    return e;
}

// The parts of a multi-part fire code, first to last.
std::vector<std::unique_ptr<TMagicEff>> BuildParts(const Request& q) {
    std::vector<std::unique_ptr<TMagicEff>> parts;
    // Returns before the library loop at the end, which would replace the library this amulet was
    // constructed with.
    if (q.fireCode == 112) {
        parts.push_back(OwnAmulet(q));
        return parts;
    }
    const MultiPart* m = FindMultiPart(q.fireCode);
    if (!m) return parts;
    int32_t d = 0;
    if (m->dir == DirFrom::Angle) d = AngleDirection8(q.start.x, q.start.y, q.target.x, q.target.y);
    // Without a caster d stays 0, so the parts are still built, laid out from direction 0.
    if (m->dir == DirFrom::Caster && q.caster) d = q.caster->Dir;
    for (size_t i = 0; i < m->count; ++i) {
        const Part& part = m->parts[i];
        const int32_t dir = (d + part.turn) % 8;
        // Gets d and not dir, since PartCell adds the turn itself; passing dir would turn the part
        // twice.
        const Cell cell = PartCell(part, q, d);
        int32_t tx = 0, ty = 0;
        q.scene->CellToScreen(cell.x, cell.y, tx, ty);
        if (q.fireCode == 123) {
            parts.push_back(TargetPart(q));
        } else if (m->kind == PartKind::Exploding) {
            // The row's kind is tested before the variant, so variant 2 yields turned parts just
            // for the rows that face with the caster, 118 to 122.
            parts.push_back(ExplodingPart(q, tx, ty));
        } else if (m->dir == DirFrom::Caster && q.packed.variant == 2) {
            parts.push_back(TurnedPart(q, dir));
        } else {
            parts.push_back(FixedPart(q, tx, ty));
        }
        // Fire code 124 differs from 117 and 118 here: its single part is tied to the caster.
        if (q.fireCode == 124) parts.back()->Target = q.caster;
    }
    // Set once for the whole group after building, overriding whatever library the constructors
    // chose.
    TEngZvImages* library = engine::LibraryById(q.packed.library);
    for (auto& part : parts) part->Library = library;
    return parts;
}

}  // namespace

void TPlayScene::NewMagic(TActor* caster, int32_t fireCode, int32_t effectNumber, int32_t startX, int32_t startY,
                          int32_t targetX, int32_t targetY, int32_t targetId, uint8_t kind, bool loop, int32_t extra,
                          bool& soundFlag) {
    // Cleared before the early returns, so a refused request reports no sound. Multi-part codes
    // leave it false too, as just the recipe branch sets it.
    soundFlag = false;
    Request q{};
    if (effectNumber > kPackedAbove) {
        q.packed = Unpack(effectNumber);
        // From here on the number is a single digit, 0 to 9, so a packed number passes the range
        // check below.
        effectNumber = q.packed.variant;
    }
    try {
        if (fireCode == 0) return;
        // Must precede the picture lookup, so that the tables are not asked for numbers beyond
        // 213.
        if (effectNumber > kLastTableEffect || effectNumber < kLowestPictureEffect) {
            ReportBadInput(BadInput::UnknownEffect, "TPlayScene.NewMagic: effect number outside the tables");
            return;
        }
        // Outside 111 to 124 a fire code can be in MagicEffects once at a time, and a repeated
        // request is dropped while the first is still listed.
        if (fireCode < kOwnFireCode || fireCode > kLastMultiPart) {
            for (const auto& e : MagicEffects) {
                if (e && e->EffectNumber == fireCode) return;
            }
        }
        q.scene = this;
        q.caster = caster;
        q.fireCode = fireCode;
        q.effect = effectNumber;
        q.start = {startX, startY};
        q.target = {targetX, targetY};
        CellToScreen(startX, startY, q.sx, q.sy);
        CellToScreen(targetX, targetY, q.tx, q.ty);
        q.kind = kind;
        q.loop = loop;
        q.extra = extra;
        if (effectNumber > 0) {
            // The tables count from 0, so effect 1 is entry 0.
            EffectImageBase(effectNumber - 1, kSpellImages, q.library, q.picture);
        } else {
            q.picture = -effectNumber;
        }
        q.tgt = FindActorById(targetId);

        std::unique_ptr<TMagicEff> built;
        if (fireCode > kOwnFireCode && fireCode <= kLastMultiPart) {
            std::vector<std::unique_ptr<TMagicEff>> parts = BuildParts(q);
            if (parts.empty()) return;
            // The parts after the first go in first, in their order; the first follows them.
            for (size_t i = 1; i < parts.size(); ++i) {
                // Set before the move, as parts[i] is empty afterwards. For fire code 114 the list
                // receives turn 1, turn 7 and then the target part.
                parts[i]->Caster = caster;
                AddMagicEffect(std::move(parts[i]));
            }
            built = std::move(parts.front());
        } else {
            // The bound is tested first because shifting a 32-bit value by 32 or more is
            // undefined. The flag is set before the recipe lookup, so it does not depend on one
            // being found.
            soundFlag = kind < 32 && (kSoundKinds & (1u << kind)) != 0;
            if (const Recipe* r = FindRecipe(kind, effectNumber)) {
                // Independent of building: kind 2 with effect 118 plays sound 10715 and then makes
                // no object.
                if (r->sound != 0) engine::PlaySound(r->sound);
                built = MakeObject(*r, q);
                if (built) ApplyRecipe(*r, q, *built);
            }
        }
        if (built) {
            built->Caster = caster;
            AddMagicEffect(std::move(built));
        }
    } catch (const std::exception&) {
        // The failure ends here and does not reach the caller; parts already added stay listed.
        // For a packed request the number logged is its variant digit.
        WriteDebugLog("TPlayScene.NewMagic" + std::to_string(effectNumber));
    }
}

// Unlike NewMagic it has no check for repeats, so several missiles of one kind can fly at once.
// The result is owned by FlyingEffects and is nullptr when that list is full.
TMagicEff* TPlayScene::CreateMissile(TActor* caster, int32_t startX, int32_t startY, int32_t targetX,
                                     int32_t targetY, int32_t targetId, uint8_t kind) {
    int32_t sx = 0, sy = 0, tx = 0, ty = 0;
    CellToScreen(startX, startY, sx, sy);
    CellToScreen(targetX, targetY, tx, ty);
    std::unique_ptr<TMagicEff> missile;
    switch (kind) {
        case kMissileArrow: missile = std::make_unique<TFlyingArrow>(1, 1, sx, sy, tx, ty, kind, true, 0); break;
        case kMissileFireBall:
            missile = std::make_unique<TFlyingFireBall>(1, 1, sx, sy, tx, ty, kind, true, 0);
            break;
        case kMissileBug: missile = std::make_unique<TFlyingBug>(1, 1, sx, sy, tx, ty, kind, true, 0); break;
        default: missile = std::make_unique<TFlyingAxe>(1, 1, sx, sy, tx, ty, kind, true, 0); break;
    }
    // Target and caster are filled in before the hand-over, since missile is empty once moved.
    missile->Target = FindActorById(targetId);
    missile->Caster = caster;
    return AddFlyingEffect(std::move(missile));
}

}  // namespace vq
