// The demo spells' pictures: each spell's icon (raised and pressed), the glow in the caster's hands
// while casting, and its effect: the bolt in flight and its burst, the heal's rising rings on the
// caster, and the wall of fire's flames on the ground.
#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"
#include "lib/DemoWorldLayout.h"

namespace vq::tools {
namespace {

constexpr uint32_t kFire = 0xFFFF6600u;
constexpr uint32_t kFlame = 0xFFFFCC33u;
constexpr uint32_t kHeal = 0xFF33FF66u;
constexpr uint32_t kHealLight = 0xFFCCFFCCu;

// Where the effects' pictures start in their libraries (by the effect number), and how many frames
// each phase has.
constexpr int kBoltCast = 0, kBoltFlight = 10, kBoltBurst = 170;
constexpr int kFlightDirections = 16, kFlightFrames = 10, kBurstFrames = 10;
constexpr int kHealCast = 200, kHealEffect = 370, kHealFrames = 20;
constexpr int kWallEffect = 140, kWallCast = 130, kWallFrames = 20;
constexpr int kCastFrames = 10;

// A picture centred `above` pixels over the middle of its cell.
FixturePicture Centred(int size, int above) {
    FixturePicture picture = BlankPicture(size, size, kClear);
    picture.offsetX = static_cast<int16_t>(24 - size / 2);
    picture.offsetY = static_cast<int16_t>(16 - above - size / 2);
    return picture;
}

FixturePicture Glow(int frame, uint32_t colour) {
    FixturePicture picture = Centred(48, 24);
    DrawRing(picture, 24, 24, 6 + frame, 2, Blend(0xFFFFFFFFu, colour, frame, kCastFrames - 1));
    FillDisc(picture, 24, 24, 3, colour);
    return picture;
}

FixturePicture BoltInFlight(int frame) {
    FixturePicture picture = Centred(32, 24);
    FillDisc(picture, 16, 16, 8 + frame % 3, kFire);
    FillDisc(picture, 16, 16, 4, kFlame);
    return picture;
}

FixturePicture Burst(int frame) {
    FixturePicture picture = Centred(80, 24);
    FillDisc(picture, 40, 40, 6 + 2 * frame, Blend(kFlame, kFire, frame, kBurstFrames - 1));
    DrawRing(picture, 40, 40, 10 + 3 * frame, 3, kFire);
    return picture;
}

// Rings of light that rise around the caster and fade.
FixturePicture HealFrame(int frame) {
    FixturePicture picture = Centred(80, 24);
    const uint32_t colour = Blend(kHealLight, kHeal, frame, kHealFrames - 1);
    for (int ring = 0; ring < 3; ++ring) {
        const int y = 64 - ((frame * 3 + ring * 20) % 60);
        FillRect(picture, {20, y, 40, 2}, colour);
    }
    FillRect(picture, {38, 30 - frame / 2, 4, 14}, kHealLight);  // a cross over the head
    FillRect(picture, {33, 35 - frame / 2, 14, 4}, kHealLight);
    return picture;
}

// Flames on the ground that flicker.
FixturePicture WallFrame(int frame) {
    FixturePicture picture = Centred(64, 8);
    for (int flame = 0; flame < 5; ++flame) {
        const int height = 14 + ((frame + flame * 3) % 5) * 4;
        FillTrapezoid(picture, 8 + 12 * flame, 56 - height, 56, 2, 10, kFire);
        FillTrapezoid(picture, 8 + 12 * flame, 56 - height / 2, 56, 1, 5, kFlame);
    }
    return picture;
}

FixturePictures MagicLibrary() {
    FixturePictures pictures;
    for (int frame = 0; frame < kCastFrames; ++frame) {
        PlacePicture(pictures, kBoltCast + frame, Glow(frame, kFire));
        PlacePicture(pictures, kHealCast + frame, Glow(frame, kHeal));
    }
    for (int dir = 0; dir < kFlightDirections; ++dir) {
        for (int frame = 0; frame < kFlightFrames; ++frame)
            PlacePicture(pictures, kBoltFlight + kFlightFrames * dir + frame, BoltInFlight(frame));
    }
    for (int frame = 0; frame < kBurstFrames; ++frame) PlacePicture(pictures, kBoltBurst + frame, Burst(frame));
    for (int frame = 0; frame < kHealFrames; ++frame) PlacePicture(pictures, kHealEffect + frame, HealFrame(frame));
    return pictures;
}

FixturePictures SecondMagicLibrary() {
    FixturePictures pictures;
    for (int frame = 0; frame < kCastFrames; ++frame) PlacePicture(pictures, kWallCast + frame, Glow(frame, kFire));
    for (int frame = 0; frame < kWallFrames; ++frame) PlacePicture(pictures, kWallEffect + frame, WallFrame(frame));
    return pictures;
}

// The golden light the server puts on a cell (cell effect 12: Data\Effect pictures 880..889), rising
// and fading.
constexpr int kCellLightFirst = 880, kCellLightFrames = 10;
constexpr uint32_t kGold = 0xFFFFD84Au, kPaleGold = 0xFFFFF4C0u;

FixturePicture CellLight(int frame) {
    FixturePicture picture = Centred(64, 8);
    const uint32_t colour = Blend(kPaleGold, kGold, frame, kCellLightFrames - 1);
    DrawRing(picture, 32, 44, 10 + 2 * frame, 2, colour);
    for (int ray = 0; ray < 4; ++ray) FillRect(picture, {12 + 12 * ray, 40 - 3 * frame - 4 * (ray % 2), 3, 8}, colour);
    return picture;
}

// An icon: a round badge in the magic's colour with its name's first character; the pressed one
// darker.
FixturePicture Icon(std::u8string_view name, uint32_t colour, bool pressed) {
    FixturePicture picture = BlankPicture(32, 32, kClear);
    FillDisc(picture, 16, 16, 15, pressed ? Shade(colour, 60) : colour);
    DrawRing(picture, 16, 16, 15, 2, 0xFFE0B030u);
    DrawLabel(picture, {0, 0, 32, 32}, name.substr(0, 3), 16, 0xFFFFFFFFu);  // one character is three bytes
    return picture;
}

void PlaceIcon(FixturePictures& pictures, int icon, std::u8string_view name, uint32_t colour) {
    PlacePicture(pictures, icon * 2, Icon(name, colour, false));
    PlacePicture(pictures, icon * 2 + 1, Icon(name, colour, true));
}

// The player's spells' icons, and those of the hero's magics that are not the player's (a
// warrior's steel blue).
FixturePictures IconPictures() {
    FixturePictures pictures;
    for (const DemoSpell& spell : kDemoSpells)
        PlaceIcon(pictures, spell.effect, spell.name, spell.kind == kDemoSelfKind ? 0xFF228844u : 0xFFAA4411u);
    for (const DemoHeroMagic& magic : kDemoHeroMagics) {
        const auto icon = static_cast<size_t>(magic.icon) * 2;
        if (icon >= pictures.size() || !pictures[icon]) PlaceIcon(pictures, magic.icon, magic.name, 0xFF446699u);
    }
    return pictures;
}

}  // namespace

void AddCellLightPictures(FixturePictures& pictures) {
    for (int frame = 0; frame < kCellLightFrames; ++frame) PlacePicture(pictures, kCellLightFirst + frame, CellLight(frame));
}

std::vector<DemoLibrary> DemoMagicLibraries() {
    return {
        {"Data/Magic.qil", MagicLibrary(), 0, {}},
        {"Data/Magic2.qil", SecondMagicLibrary(), 0, {}},
        {"Data/MagIcon.qil", IconPictures(), 0, {}},
    };
}

}  // namespace vq::tools
