// The demo folder's scenery: the ground tiles and map objects of the demo map, a hit spark, the
// floating numbers of health changes and the pictures of the demo items (in the bag, on the ground
// and worn).
#include "dialogs/bag/ItemKinds.h"
#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"
#include "lib/DemoWorldLayout.h"

namespace vq::tools {
namespace {


// A flat picture sprinkled with a second colour in a fixed pattern.
FixturePicture Speckled(int width, int height, uint32_t ground, uint32_t speck, int seed) {
    FixturePicture picture = BlankPicture(width, height, ground);
    for (int i = 0; i < width * height / 40; ++i) {
        const int x = (i * 37 + seed * 11) % width;
        const int y = (i * 53 + seed * 7) % height;
        FillRect(picture, {x, y, 2, 2}, speck);
    }
    return picture;
}

FixturePictures TilePictures() {
    FixturePictures pictures;
    PlacePicture(pictures, kDemoGrassTile - 1, Speckled(96, 64, 0xFF339933u, 0xFF66CC33u, 1));
    PlacePicture(pictures, kDemoGrassTile, Speckled(96, 64, 0xFF336633u, 0xFF66CC33u, 2));
    PlacePicture(pictures, kDemoPathTile - 1, Speckled(96, 64, 0xFF996633u, 0xFFCC9966u, 3));
    FixturePicture water = Speckled(96, 64, 0xFF336699u, 0xFF6699CCu, 4);
    for (int y = 8; y < 64; y += 16) FillRect(water, {10 + y % 32, y, 30, 2}, 0xFF99CCFFu);
    PlacePicture(pictures, kDemoWaterTile - 1, water);
    return pictures;
}

FixturePictures SmallTilePictures() {
    FixturePictures pictures;
    FixturePicture floor = BlankPicture(48, 32, 0xFF996633u);
    for (int y = 0; y < 32; y += 8) FillRect(floor, {0, y, 48, 1}, 0xFF663300u);
    PlacePicture(pictures, kDemoFloorSmallTile - 1, floor);
    return pictures;
}

// A tall object stands on its cell's lower edge; a lamp is blended and placed by its offsets.
FixturePicture Wall() {
    FixturePicture wall = BlankPicture(48, 80, 0xFF999999u);
    for (int y = 0; y < 80; y += 10) {
        FillRect(wall, {0, y, 48, 1}, 0xFF666666u);
        FillRect(wall, {(y / 10) % 2 ? 12 : 36, y, 1, 10}, 0xFF666666u);
    }
    return wall;
}

FixturePicture Door(bool open) {
    FixturePicture door = BlankPicture(48, 80, 0xFF999999u);
    FillRect(door, {8, 16, 32, 64}, open ? 0xFF000000u : 0xFF996633u);
    if (!open) FillDisc(door, 34, 50, 2, 0xFFFFCC00u);
    return door;
}

FixturePicture LampFrame(int frame) {
    FixturePicture lamp = BlankPicture(48, 48, kClear);
    FillDisc(lamp, 24, 24, 10 + 3 * frame, Blend(0xFFFFCC66u, 0xFF996600u, frame, kDemoLampFrames));
    FillDisc(lamp, 24, 24, 6, 0xFFFFFFCCu);
    lamp.offsetY = 28;
    return lamp;
}

FixturePicture Tree() {
    FixturePicture tree = BlankPicture(48, 112, kClear);
    FillRect(tree, {20, 60, 8, 52}, 0xFF663300u);
    FillDisc(tree, 24, 34, 23, 0xFF006633u);
    FillDisc(tree, 16, 28, 8, 0xFF339933u);
    return tree;
}

FixturePicture Flowers() {
    FixturePicture flowers = BlankPicture(48, 32, kClear);
    const uint32_t colours[] = {0xFFFF6699u, 0xFFFFFF66u, 0xFFFFFFFFu};
    for (int i = 0; i < 6; ++i) FillDisc(flowers, 8 + 7 * i, 10 + (i * 13) % 14, 3, colours[i % 3]);
    return flowers;
}

FixturePictures ObjectPictures() {
    FixturePictures pictures;
    PlacePicture(pictures, kDemoWallObject - 1, Wall());
    PlacePicture(pictures, kDemoDoorObject - 1, Door(false));
    PlacePicture(pictures, kDemoDoorObject, Door(true));
    for (int frame = 0; frame < kDemoLampFrames; ++frame) PlacePicture(pictures, kDemoLampObject - 1 + frame, LampFrame(frame));
    PlacePicture(pictures, kDemoTreeObject - 1, Tree());
    PlacePicture(pictures, kDemoFlowerObject - 1, Flowers());
    return pictures;
}

// A spark that widens over eight frames, centred on the cell.
FixturePictures EffectPictures() {
    FixturePictures pictures;
    for (int frame = 0; frame < 8; ++frame) {
        FixturePicture spark = BlankPicture(64, 64, kClear);
        DrawRing(spark, 32, 32, 6 + 3 * frame, 3, Blend(0xFFFFFFCCu, 0xFFFF6600u, frame, 7));
        spark.offsetX = -8;
        spark.offsetY = -48;
        PlacePicture(pictures, frame, spark);
    }
    // 800..810: the light a hero comes and goes in, a column that rises and fades.
    for (int frame = 0; frame <= 10; ++frame) {
        FixturePicture light = BlankPicture(48, 96, kClear);
        FillRect(light, {16, 90 - 8 * frame, 16, 6 + 8 * frame}, Blend(0xFFFFFFCCu, 0xFF66CCFFu, frame, 10));
        light.offsetX = -24;
        light.offsetY = -80;
        PlacePicture(pictures, 800 + frame, light);
    }
    AddCellLightPictures(pictures);
    return pictures;
}

// Seven-segment digits 0..9, then "-" and "+", in three colour sets from 10, 22 and 34 (damage,
// healing, heavy damage).
FixturePicture Digit(int symbol, uint32_t colour) {
    // Segments: top, upper left, upper right, middle, lower left, lower right, bottom.
    static constexpr DemoRect kSegments[] = {{1, 0, 6, 2}, {0, 1, 2, 5}, {6, 1, 2, 5}, {1, 5, 6, 2},
                                             {0, 6, 2, 5}, {6, 6, 2, 5}, {1, 10, 6, 2}};
    static constexpr uint8_t kLit[] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F, 0x08, 0x08};
    FixturePicture digit = BlankPicture(8, 12, kClear);
    for (int s = 0; s < 7; ++s) {
        if (kLit[symbol] & (1 << s)) FillRect(digit, kSegments[s], colour);
    }
    if (symbol == 11) FillRect(digit, {3, 3, 2, 6}, colour);  // the plus sign's upright
    return digit;
}

FixturePictures NumberPictures() {
    FixturePictures pictures;
    const std::pair<int, uint32_t> sets[] = {{10, 0xFFFF3333u}, {22, 0xFF33FF33u}, {34, 0xFFFF9900u}};
    for (auto [base, colour] : sets) {
        for (int symbol = 0; symbol < 12; ++symbol) PlacePicture(pictures, base + symbol, Digit(symbol, colour));
    }
    return pictures;
}

constexpr uint32_t kItemSteel = 0xFFCCCCCCu, kItemWood = 0xFF996633u, kItemOrb = 0xFF66CCFFu;

// A robe's colour: the man's tunic and the mage's long robe (shape 1) in the colours they show in play,
// the woman's plain robe in pink.
uint32_t ClothesColour(const StdItemNumbers& columns) {
    if (columns[0] == itemkind::kClothesMale) return 0xFF3366CCu;
    return columns[1] == 1 ? 0xFF663399u : 0xFFCC6699u;
}

// The demo items' pictures at their looks numbers, in one size.
FixturePictures ItemPictures(int width, int height) {
    FixturePictures pictures;
    for (const DemoItem& item : DemoItems()) {
        const int looks = item.columns[6];
        PlacePicture(pictures, looks, DemoItemPicture(item.columns, width, height));
    }
    return pictures;
}

// What the character windows draw of worn robes and weapons: the robe over the body of the window's
// figure (its body spans x 70 .. 120 and y 33 .. 111 from the figure's origin, its legs reach y 161),
// the weapon upright at the figure's right hand; the offsets place them from the origins the windows
// give (the weapon's origin 3 px left of the figure's and 1 px higher).
// A picture drawn from its origin at the offsets (x, y).
FixturePicture Offset(FixturePicture picture, int x, int y) {
    picture.offsetX = static_cast<int16_t>(x);
    picture.offsetY = static_cast<int16_t>(y);
    return picture;
}

FixturePicture WornPicture(const StdItemNumbers& columns) {
    constexpr int kRobeW = 60, kTunicH = 84, kLongRobeH = 134;
    const bool longRobe = columns[1] == 1;
    FixturePicture picture = BlankPicture(14, 120, kClear);
    switch (columns[0]) {
        case itemkind::kClothesMale:
        case itemkind::kClothesFemale:
            picture = BlankPicture(kRobeW, longRobe ? kLongRobeH : kTunicH, kClear);
            FillTrapezoid(picture, kRobeW / 2, 0, picture.height, 28, longRobe ? kRobeW : 56, ClothesColour(columns));
            FillRect(picture, {kRobeW / 2 - 16, 30, 32, 4}, Shade(ClothesColour(columns), 60));  // the belt
            return Offset(std::move(picture), 65, 31);
        case itemkind::kWeapon:  // a blade over its guard and grip
            FillRect(picture, {6, 56, 3, 54}, kItemSteel);
            FillRect(picture, {2, 110, 10, 3}, kItemWood);
            FillRect(picture, {5, 113, 4, 7}, kItemWood);
            return Offset(std::move(picture), 120, -8);
        case itemkind::kStaff:  // a shaft under an orb
            FillRect(picture, {5, 10, 4, 110}, kItemWood);
            FillDisc(picture, 7, 7, 7, kItemOrb);
            return Offset(std::move(picture), 120, 24);
        default:
            return DemoItemPicture(columns, 40, 56);
    }
}

FixturePictures WornPictures() {
    FixturePictures pictures;
    for (const DemoItem& item : DemoItems()) PlacePicture(pictures, item.columns[6], WornPicture(item.columns));
    return pictures;
}

}  // namespace

std::vector<DemoLibrary> DemoSceneryLibraries() {
    return {
        {"Data/Tiles.qil", TilePictures(), 0, {}},
        {"Data/SmTiles.qil", SmallTilePictures(), 0, {}},
        {"Data/Objects.qil", ObjectPictures(), 0, {}},
        {"Data/Effect.qil", EffectPictures(), 0, {}},
        {"Vq/Fenmolai.qil", NumberPictures(), 0, {}},
        {"Vq/Data/Items.qil", ItemPictures(32, 32), 0, {}},
        {"Vq/Data/DnItems.qil", ItemPictures(24, 20), 0, {}},
        {"Vq/Data/StateItem.qil", WornPictures(), 0, {}},
    };
}

// An item drawn by its kind: a sword, a staff, a robe, a ring, a lump of ore, a chest, a key, the
// brewing ingredients (grain, yeast, water, a jar), a herb, a jar of wine or a bottle.
FixturePicture DemoItemPicture(const StdItemNumbers& columns, int width, int height) {
    FixturePicture picture = BlankPicture(width, height, kClear);
    const int cx = width / 2;
    switch (columns[0]) {
        case itemkind::kWeapon:
            for (int i = 0; i < height - 6; ++i) FillRect(picture, {cx + height / 3 - i / 2, i, 3, 1}, kItemSteel);
            FillRect(picture, {cx - height / 4, height - 8, height / 2, 3}, kItemWood);
            break;
        case itemkind::kStaff:
            for (int i = height / 4; i < height; ++i) FillRect(picture, {cx + height / 4 - i / 2, i, 3, 1}, kItemWood);
            FillDisc(picture, cx + height / 4 - height / 8, height / 4, height / 8, kItemOrb);
            break;
        case itemkind::kClothesMale:
        case itemkind::kClothesFemale:
            FillTrapezoid(picture, cx, 2, height - 2, width / 3, width - 4, ClothesColour(columns));
            break;
        case itemkind::kRing:
            DrawRing(picture, cx, height / 2, height / 4, height / 8, 0xFFDDAA33u);
            break;
        case itemkind::kRawMaterial:  // ore
            FillDisc(picture, cx, height / 2, height / 3, 0xFF777788u);
            FillDisc(picture, cx - height / 8, height / 2 - height / 8, height / 8, 0xFFAAAACCu);
            break;
        case 48:  // a chest: a box with a lid and a lock
            FillRect(picture, {2, height / 3, width - 4, height / 2}, 0xFF996633u);
            FillRect(picture, {2, height / 4, width - 4, height / 8}, 0xFFBB8844u);
            FillRect(picture, {cx - 2, height / 2, 4, height / 6}, 0xFFDDAA33u);
            break;
        case 49:  // a key: a bow and a bit
            DrawRing(picture, width / 4, height / 2, height / 5, height / 12, 0xFFDDAA33u);
            FillRect(picture, {width / 4 + height / 5, height / 2 - 1, width / 2, 3}, 0xFFDDAA33u);
            FillRect(picture, {width - width / 4, height / 2, 3, height / 6}, 0xFFDDAA33u);
            break;
        case 8:  // grain: a sack
            FillTrapezoid(picture, cx, height / 4, height - 2, width / 3, width * 3 / 4, 0xFFE8E0C8u);
            FillRect(picture, {cx - width / 6, height / 4 - 3, width / 3, 3}, 0xFF996633u);
            break;
        case 13:  // yeast: a round cake
            FillDisc(picture, cx, height / 2, height / 3, 0xFFCCAA66u);
            FillDisc(picture, cx, height / 2, height / 8, 0xFF997744u);
            break;
        case 9:  // spring water: a blue drop
            FillTrapezoid(picture, cx, height / 6, height / 2, 2, height / 2, 0xFF3399FFu);
            FillDisc(picture, cx, height * 5 / 8, height / 4, 0xFF3399FFu);
            break;
        case 12:  // a jar: a brown pot with a neck
            FillRect(picture, {cx - width / 8, 2, width / 4, height / 6}, 0xFF774422u);
            FillDisc(picture, cx, height * 3 / 5, height / 3, 0xFF996633u);
            break;
        case 14:  // a herb: a green leaf on its stalk
            FillRect(picture, {cx - 1, height / 3, 2, height * 2 / 3 - 2}, 0xFF336633u);
            FillDisc(picture, cx, height / 3, height / 4, 0xFF44AA44u);
            break;
        case 60:  // wine: a jar with a red paper seal
            FillRect(picture, {cx - width / 8, 2, width / 4, height / 6}, 0xFF774422u);
            FillDisc(picture, cx, height * 3 / 5, height / 3, 0xFF996633u);
            FillRect(picture, {cx - height / 6, height / 2, height / 3, height / 4}, 0xFFCC2222u);
            break;
        default:  // a potion
            FillRect(picture, {cx - 2, 2, 5, height / 4}, 0xFFCCCCCCu);
            FillDisc(picture, cx, height * 5 / 8, height / 3, 0xFFCC0000u);
            break;
    }
    return picture;
}

}  // namespace vq::tools
