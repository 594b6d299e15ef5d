// The demo folder's creatures: simple generated figures for every frame the play screen shows. A
// frame's pose follows its action, direction and step, so that each frame differs from the others;
// every picture carries the offsets that stand its feet on the middle of the creature's cell.
#include <algorithm>

#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"
#include "lib/DemoWorldLayout.h"

namespace vq::tools {
namespace {

enum class Pose { Stand, Walk, Run, Stance, Attack, Heavy, Heaviest, Spell, Sit, Struck, Die, Corpse };

// A run of frames in a library: direction d, step n is picture start + (frames + skip) × d + n.
struct FrameRun {
    Pose pose;
    int start;
    int frames;
    int skip;
};

// The human libraries' layout: 600 pictures for each dress (or hair, or weapon) and sex.
constexpr FrameRun kHumanRuns[] = {
    {Pose::Stand, 0, 4, 4},      {Pose::Walk, 64, 6, 2},    {Pose::Run, 128, 6, 2},    {Pose::Stance, 192, 1, 0},
    {Pose::Attack, 200, 6, 2},   {Pose::Heavy, 264, 6, 2},  {Pose::Heaviest, 328, 8, 0}, {Pose::Spell, 392, 6, 2},
    {Pose::Sit, 456, 2, 0},      {Pose::Struck, 472, 3, 5}, {Pose::Die, 536, 4, 4},
};
constexpr int kHumanBlock = 600;
constexpr int kHumanDirections = 8;
// The common monster layout, from each appearance's first picture.
constexpr FrameRun kMonsterRuns[] = {
    {Pose::Stand, 0, 4, 6},   {Pose::Walk, 80, 6, 4}, {Pose::Attack, 160, 6, 4},
    {Pose::Struck, 240, 2, 0}, {Pose::Die, 260, 10, 0}, {Pose::Corpse, 340, 1, 0},
};
constexpr int kMonsterAppearanceBlock = 360;
// The NPC layout: three directions, standing and acting.
constexpr FrameRun kNpcRuns[] = {{Pose::Stand, 0, 4, 6}, {Pose::Attack, 30, 10, 0}};
constexpr int kNpcDirections = 3;
constexpr int kNpcAppearanceBlock = 60;

// Direction 0 is up, then clockwise.
constexpr int kDirX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

constexpr uint32_t kEye = 0xFF000000u;
constexpr uint32_t kShadow = 0xFF202020u;
constexpr uint32_t kHairColour = 0xFF663300u;
constexpr uint32_t kBlade = 0xFFCCCCCCu;
constexpr uint32_t kHilt = 0xFF996633u;
// Dress 0 (plain), dress 1 (the warrior's tunic), dress 2 (the mage's long robe).
constexpr uint32_t kDressColours[] = {0xFF996666u, 0xFF3366CCu, 0xFF663399u};
constexpr uint32_t kStaff = 0xFF996633u;
constexpr uint32_t kOrb = 0xFF66CCFFu;

// Where a frame's figure stands and how it moves, from the pose and the step.
struct Stance {
    int drop = 0;     // the body lowered (sitting, falling)
    int swing = 0;    // legs apart
    int lift = 0;     // the fighting arm raised
    int lean = 0;     // the body pushed along its direction
    bool down = false;  // lying on the ground
    bool flash = false; // struck: drawn paler
};

Stance StanceOf(Pose pose, int step, int frames) {
    static constexpr int kSwing[] = {-4, -2, 0, 2, 4, 2, 0, -2};
    Stance s;
    const int last = std::max(frames - 1, 1);
    switch (pose) {
        case Pose::Stand: s.drop = step % 2; break;
        case Pose::Walk: s.swing = kSwing[step % 8]; break;
        case Pose::Run: s.swing = 2 * kSwing[step % 8]; s.lean = 3; break;
        case Pose::Stance: s.lift = 6; break;
        case Pose::Attack: case Pose::Heavy: case Pose::Heaviest: s.lift = 4 + 16 * step / last; s.lean = step / 2; break;
        case Pose::Spell: s.lift = 20; s.drop = -step; break;
        case Pose::Sit: s.drop = 10 + 2 * step; break;
        case Pose::Struck: s.flash = true; s.lean = -2 - step; break;
        case Pose::Die: s.drop = 24 * step / last; s.down = step == last; break;
        case Pose::Corpse: s.drop = 24; s.down = true; break;
    }
    return s;
}

// Calls place(picture number, pose, direction, step, frames) for every frame of a layout.
void ForEachFrame(std::span<const FrameRun> runs, int directions, int base, const auto& place) {
    for (const FrameRun& run : runs) {
        for (int d = 0; d < directions; ++d) {
            for (int n = 0; n < run.frames; ++n) place(base + run.start + (run.frames + run.skip) * d + n, run.pose, d, n, run.frames);
        }
    }
}

// A picture whose point (footX, footY) lands on the middle of the cell.
FixturePicture Canvas(int width, int height, int footX, int footY) {
    FixturePicture picture = BlankPicture(width, height, kClear);
    picture.offsetX = static_cast<int16_t>(24 - footX);
    picture.offsetY = static_cast<int16_t>(20 - footY);
    return picture;
}

// A shadow just below the feet, wider on odd steps: every frame of a run differs from the one before.
void DrawShadow(FixturePicture& p, int cx, int footY, int step) {
    const int width = 16 + 4 * (step % 2);
    FillRect(p, {cx - width / 2, footY, width, 2}, kShadow);
}

// ---- Humans: body, hair and weapon layers on one canvas ----
constexpr int kHumanW = 48;
constexpr int kHumanH = 80;
constexpr int kHumanFootY = 76;

enum class Layer { Body, Hair, Weapon };

struct HumanFrame {
    Pose pose;
    int dir;
    int step;
    int frames;
};

int HeadX(const HumanFrame& f, const Stance& s) { return kHumanW / 2 + kDirX[f.dir] * s.lean; }
int HeadY(const Stance& s) { return 20 + s.drop; }

void DrawBody(FixturePicture& p, const HumanFrame& f, const Stance& s, uint32_t dress, bool longRobe) {
    const uint32_t cloth = s.flash ? Shade(dress, 160) : dress;
    const int cx = HeadX(f, s);
    DrawShadow(p, kHumanW / 2, kHumanFootY, f.step);
    if (s.down) {
        FillRect(p, {4, kHumanFootY - 12, 32, 10}, cloth);
        FillDisc(p, 40, kHumanFootY - 8, 6, kSkinTone);
        return;
    }
    const int top = HeadY(s) + 8;
    if (longRobe) {
        // A robe to the ground whose hem sways with the step, and a hood over the head.
        FillTrapezoid(p, cx + s.swing / 2, top, kHumanFootY, 16, 26, cloth);
        FillRect(p, {cx - 9 + s.swing / 2, kHumanFootY - 3, 18, 3}, Shade(cloth, 60));
        FillDisc(p, cx, HeadY(s) - 1, 9, Shade(cloth, 80));
    } else if (s.drop < 10) {
        FillRect(p, {cx - 7 + s.swing, top + 26, 5, kHumanFootY - top - 26}, Shade(cloth, 60));
        FillRect(p, {cx + 2 - s.swing, top + 26, 5, kHumanFootY - top - 26}, Shade(cloth, 60));
    }
    if (!longRobe) FillRect(p, {cx - 8, top, 16, std::min(28, kHumanFootY - top)}, cloth);
    // The arm on the weapon side rises with the swing; the other hangs.
    FillRect(p, {cx - 12, top + 2, 4, 18}, cloth);
    FillRect(p, {cx + 8, top + 2 - s.lift, 4, 18}, cloth);
    FillDisc(p, cx, HeadY(s), 7, kSkinTone);
    if (f.dir != 0) FillRect(p, {cx + 4 * kDirX[f.dir] - 1, HeadY(s) + 2 * kDirY[f.dir] - 1, 3, 3}, kEye);
}

void DrawHair(FixturePicture& p, const HumanFrame& f, const Stance& s) {
    const int cx = HeadX(f, s);
    if (s.down) {
        FillDisc(p, 44, kHumanFootY - 8, 4, kHairColour);
        return;
    }
    FillRect(p, {cx - 7, HeadY(s) - 8, 15, 5}, kHairColour);
    if (f.dir == 0) FillRect(p, {cx - 6, HeadY(s) - 4, 13, 8}, kHairColour);  // the back of the head
}

void DrawWeapon(FixturePicture& p, const HumanFrame& f, const Stance& s, bool staff) {
    if (s.down) {
        FillRect(p, {2, kHumanFootY - 4, 24, 2}, staff ? kStaff : kBlade);
        return;
    }
    // The blade (or the staff) grows a pixel with each step, so that every frame differs.
    const int handX = HeadX(f, s) + 10;
    const int handY = HeadY(s) + 26 - s.lift;
    if (staff) {
        const int length = 40 + f.step;
        FillRect(p, {handX - 1, handY - length + 12, 3, length}, kStaff);
        FillDisc(p, handX, handY - length + 10, 4, kOrb);
        return;
    }
    const int blade = 18 + f.step;
    FillRect(p, {handX - 1, handY - blade, 3, blade}, kBlade);
    FillRect(p, {handX - 4, handY, 9, 3}, kHilt);
}

// `code` is the dress or weapon code of the layer (the mage's long robe, the staff).
FixturePicture HumanPicture(Layer layer, int sex, int code, const HumanFrame& f) {
    FixturePicture p = Canvas(kHumanW, kHumanH, kHumanW / 2, kHumanFootY);
    const Stance s = StanceOf(f.pose, f.step, f.frames);
    switch (layer) {
        case Layer::Body: {
            const uint32_t dress = kDressColours[code];
            DrawBody(p, f, s, sex == 1 ? Shade(dress, 130) : dress, code == kDemoMageDressCode);
            break;
        }
        case Layer::Hair: DrawHair(p, f, s); break;
        case Layer::Weapon: DrawWeapon(p, f, s, code == kDemoStaffCode); break;
    }
    return p;
}

// Every frame of one 600-picture block of a human layer.
void PlaceHumanBlock(FixturePictures& pictures, int block, Layer layer, int sex, int code) {
    ForEachFrame(kHumanRuns, kHumanDirections, block * kHumanBlock, [&](int number, Pose pose, int d, int n, int frames) {
        PlacePicture(pictures, number, HumanPicture(layer, sex, code, {pose, d, n, frames}));
    });
}

FixturePictures HumPictures() {
    // Block (dress × 2 + sex).
    FixturePictures pictures;
    for (int dress = 0; dress <= kDemoMageDressCode; ++dress) {
        for (int sex = 0; sex <= 1; ++sex) PlaceHumanBlock(pictures, dress * 2 + sex, Layer::Body, sex, dress);
    }
    return pictures;
}

FixturePictures HairPictures() {
    // Both demo characters wear the hair of block 2 (a man's hair 1 doubled, a woman's hair 2); the
    // second player and the trader hair 0 (block 0). The library must count at least two hair pairs
    // for a man's hair 1 to keep its number.
    FixturePictures pictures;
    PlaceHumanBlock(pictures, 0, Layer::Hair, 0, 0);
    PlaceHumanBlock(pictures, 2, Layer::Hair, 0, 0);
    pictures.resize(4 * kHumanBlock);
    return pictures;
}

FixturePictures WeaponPictures() {
    // Block (weapon × 2 + sex).
    FixturePictures pictures;
    for (int weapon : {kDemoWeaponCode, kDemoStaffCode}) {
        for (int sex = 0; sex <= 1; ++sex) PlaceHumanBlock(pictures, weapon * 2 + sex, Layer::Weapon, sex, weapon);
    }
    return pictures;
}

// ---- Monsters: a blob that looks the way it faces ----
FixturePicture MonsterPicture(uint32_t colour, Pose pose, int dir, int step, int frames) {
    constexpr int kW = 64, kH = 56, kFootY = 52;
    FixturePicture p = Canvas(kW, kH, kW / 2, kFootY);
    const Stance s = StanceOf(pose, step, frames);
    const uint32_t body = s.flash ? Shade(colour, 170) : colour;
    const int cx = kW / 2 + kDirX[dir] * (s.lean + s.lift / 3);
    if (s.down) {
        FillRect(p, {cx - 20, kFootY - 6, 40, 6}, Shade(body, 60));
        DrawShadow(p, kW / 2, kFootY, step);
        return p;
    }
    const int radius = 16 - s.drop / 3 + (pose == Pose::Stand ? step % 2 : 0);
    const int cy = kFootY - radius;
    FillDisc(p, cx, cy, radius, body);
    DrawRing(p, cx, cy, radius, 1, Shade(body, 40));  // a dark rim sets it off from any ground
    FillRect(p, {cx - radius + 2, kFootY - 3, 2 * radius - 4, 3}, Shade(body, 60));
    if (dir != 0) {
        FillRect(p, {cx + 6 * kDirX[dir] - 5, cy - 4 + 3 * kDirY[dir], 3, 4}, kEye);
        FillRect(p, {cx + 6 * kDirX[dir] + 3, cy - 4 + 3 * kDirY[dir], 3, 4}, kEye);
    }
    DrawShadow(p, kW / 2, kFootY, step);
    return p;
}

// A flame that grows in front of a monster facing `dir` (drawn in the light blend over the world).
FixturePicture FireBreathPicture(int dir, int step) {
    constexpr int kW = 96, kH = 80, kFootY = 64;
    FixturePicture p = Canvas(kW, kH, kW / 2, kFootY);
    const int cx = kW / 2 + kDirX[dir] * (22 + 2 * step), cy = kFootY - 18 + kDirY[dir] * (12 + step);
    FillDisc(p, cx, cy, 4 + step, 0xFF993300u);
    FillDisc(p, cx, cy, 2 + step / 2, 0xFFFFCC33u);
    return p;
}

FixturePictures MonsterPictures() {
    FixturePictures pictures;
    for (const DemoMonsterKind& kind : kDemoMonsterKinds) {
        const int base = (kind.appearance % 10) * kMonsterAppearanceBlock;
        ForEachFrame(kMonsterRuns, kHumanDirections, base, [&](int number, Pose pose, int d, int n, int frames) {
            PlacePicture(pictures, number, MonsterPicture(kind.colour, pose, d, n, frames));
        });
    }
    constexpr int kBreathFrames = 10;
    for (int d = 0; d < kHumanDirections; ++d) {
        for (int n = 0; n < kBreathFrames; ++n) {
            PlacePicture(pictures, kDemoFireBreathFirst + kBreathFrames * d + n, FireBreathPicture(d, n));
        }
    }
    return pictures;
}

// ---- The NPC: a robed figure with a hat who waves when it acts ----
FixturePicture NpcPicture(Pose pose, int dir, int step) {
    constexpr int kW = 48, kH = 88, kFootY = 84;
    constexpr uint32_t kRobe = 0xFF666699u;
    FixturePicture p = Canvas(kW, kH, kW / 2, kFootY);
    const int cx = kW / 2 + (dir == 0 ? 0 : dir == 1 ? 2 : -2);
    FillTrapezoid(p, cx, 34 + step % 2, kFootY, 14, 30, kRobe);
    FillDisc(p, cx, 26, 8, kSkinTone);
    FillTrapezoid(p, cx, 4, 20, 2, 22, 0xFF333366u);
    if (dir != 0) FillRect(p, {cx + (dir == 1 ? 3 : -5), 26, 3, 3}, kEye);
    const int wave = pose == Pose::Attack ? 4 * (step % 5) : 0;
    FillRect(p, {cx + 12, 40 - wave, 4, 20}, kRobe);
    DrawShadow(p, cx, kFootY, step);
    return p;
}

FixturePictures NpcPictures() {
    FixturePictures pictures;
    ForEachFrame(kNpcRuns, kNpcDirections, kDemoNpcAppearance * kNpcAppearanceBlock,
                 [&](int number, Pose pose, int d, int n, int) { PlacePicture(pictures, number, NpcPicture(pose, d, n)); });
    return pictures;
}

}  // namespace

std::vector<DemoLibrary> DemoCreatureLibraries() {
    return {
        {"Data/Hum.qil", HumPictures(), 0, {}},
        {"Data/Hair.qil", HairPictures(), 0, {}},
        {"Data/Weapon.qil", WeaponPictures(), 0, {}},
        {"Data/Npc.qil", NpcPictures(), 0, {}},
        {"Data/Mon" + std::to_string(kDemoMonsterLibrary) + ".qil", MonsterPictures(), 0, {}},
    };
}

}  // namespace vq::tools
