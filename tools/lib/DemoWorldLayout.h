#pragma once
// The demo world as both its halves see it: where things stand on the demo map, which looks the
// creatures wear (and so which pictures the folder must hold), and the standard items. The folder
// writer draws and lists from these tables; the demo gate plays on them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/StdItemFile.h"

namespace vq::tools {

struct DemoCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const DemoCell&, const DemoCell&) = default;
};

struct DemoArea {
    int left = 0;
    int top = 0;
    int right = 0;   // inclusive
    int bottom = 0;  // inclusive
    bool Holds(DemoCell cell) const { return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom; }
};

// ---- The map ----
inline constexpr int kDemoMapSide = 60;
inline constexpr DemoCell kDemoStart{30, 33};
inline constexpr int kDemoStartDirection = 4;
// Two paths cross at the start: a row and a column two cells wide.
inline constexpr DemoArea kDemoPathRow{0, 32, kDemoMapSide - 1, 33};
inline constexpr DemoArea kDemoPathColumn{30, 0, 31, kDemoMapSide - 1};
inline constexpr DemoArea kDemoPond{38, 38, 47, 45};
// A house: its walls on the outline, the door in the middle of the south wall.
inline constexpr DemoArea kDemoHouse{14, 14, 21, 20};
inline constexpr DemoCell kDemoDoor{17, 20};
// A garden wall along the north side of the row path.
inline constexpr DemoArea kDemoGardenWall{36, 28, 50, 28};
// Tall trees (blocking) and flat flowers and stones (not blocking), lamps at the crossing.
inline constexpr DemoCell kDemoTrees[] = {{26, 29}, {34, 36}, {24, 38}, {36, 24}, {44, 34}};
inline constexpr DemoCell kDemoFlowers[] = {{27, 34}, {28, 30}, {33, 30}, {35, 35}, {25, 33}};
inline constexpr DemoCell kDemoLamps[] = {{29, 31}, {32, 34}};

// Object pictures (a front number n shows picture n - 1 of the object library).
inline constexpr uint16_t kDemoWallObject = 10;
inline constexpr uint16_t kDemoDoorObject = 12;  // closed; 13 open
inline constexpr uint16_t kDemoLampObject = 20;  // four frames 20..23
inline constexpr int kDemoLampFrames = 4;
inline constexpr uint16_t kDemoTreeObject = 30;
inline constexpr uint16_t kDemoFlowerObject = 40;
// Large tiles (background numbers; picture number - 1 of the tile library) and small tiles.
inline constexpr uint16_t kDemoGrassTile = 1;  // and 2
inline constexpr uint16_t kDemoPathTile = 3;
inline constexpr uint16_t kDemoWaterTile = 4;
inline constexpr uint16_t kDemoFloorSmallTile = 1;

// ---- Creatures ----
// Humans: feature = race | weapon << 8 | hair << 16 | dress << 24.
// The warrior wears dress 1 and a sword (weapon 1); the mage a long robe (dress 2) and a staff
// (weapon 2).
inline constexpr int kDemoDressCode = 1;
inline constexpr int kDemoWeaponCode = 1;
inline constexpr int kDemoMageDressCode = 2;
inline constexpr int kDemoStaffCode = 2;
inline constexpr int kDemoMageJob = 1;
// The NPC (race 50) and its appearance.
inline constexpr int kDemoNpcRace = 50;
inline constexpr int kDemoNpcAppearance = 0;
inline constexpr DemoCell kDemoNpcCell{28, 31};

struct DemoMonsterKind {
    const char8_t* name;
    int race;
    int appearance;  // both in the third monster library, 360 pictures apart
    int hp;
    int damage;      // what one of its hits takes from the player
    uint32_t colour;
};
inline constexpr DemoMonsterKind kDemoMonsterKinds[] = {
    {u8"绿史莱姆", 19, 20, 12, 1, 0xFF33CC33u},
    {u8"红史莱姆", 74, 21, 20, 2, 0xFFCC3333u},
    {u8"火角兽", 16, 22, 30, 3, 0xFFFF7711u},  // fiery orange, bright on the brown path
};
inline constexpr int kDemoMonsterLibrary = 3;  // "Data\Mon3": appearances 20..29
// The race-16 beast breathes fire as it attacks: ten pictures a direction of its library from this one.
inline constexpr int kDemoFireBreathFirst = 1444;

// ---- Spells ----
// The player's spells, cast with F1, F2 and F3. The kind says how the client draws the effect: 1 a
// bolt that flies to its target and bursts, 0 an effect on the caster, 2 an effect placed on the
// ground. The effect number also names the spell's icon.
struct DemoSpell {
    const char8_t* name;
    uint16_t id;
    uint8_t kind;
    uint8_t effect;
    int cost;    // mana
    int power;   // damage to each creature struck, or health restored
    char key;    // the hot key: '1' is F1
};
inline constexpr DemoSpell kDemoSpells[] = {
    {u8"火球术", 1, 1, 1, 4, 10, '1'},
    {u8"治愈术", 2, 0, 2, 5, 20, '2'},
    {u8"火墙", 22, 2, 34, 6, 6, '3'},
};
// The hero's magics, sent when it is called: level and icon number (the icon's pictures in
// Data\MagIcon are the number × 2, and the next one pressed). The fireball has the player's icon.
struct DemoHeroMagic {
    const char8_t* name;
    uint16_t id;
    uint8_t level;
    uint8_t icon;
};
inline constexpr DemoHeroMagic kDemoHeroMagics[] = {{u8"火球术", 1, 2, 1}, {u8"刺杀剑术", 12, 1, 12}};
inline constexpr int kDemoBoltKind = 1;
inline constexpr int kDemoSelfKind = 0;
inline constexpr int kDemoGroundKind = 2;

// ---- Items ----
struct DemoItem {
    static constexpr size_t kPriceColumn = 20;
    const char8_t* name;
    StdItemNumbers columns;  // kind, shape, weight, ..., picture (index 6), ...
};
// The standard item table, indexed from 1 in file order.
std::span<const DemoItem> DemoItems();
inline constexpr int kDemoSwordItem = 1;
inline constexpr int kDemoRobeItem = 2;
inline constexpr int kDemoPotionItem = 4;
inline constexpr int kDemoRingItem = 5;
inline constexpr int kDemoOreItem = 6;
// The elder's shop sells the items before the brewing ingredients.
inline constexpr int kDemoShopItemCount = 6;
inline constexpr int kDemoGrainItem = 7, kDemoYeastItem = 8, kDemoWaterItem = 9, kDemoJarItem = 10;
inline constexpr int kDemoChestItem = 11;
inline constexpr int kDemoChestKeyItem = 12;
inline constexpr int kDemoMageRobeItem = 13, kDemoStaffItem = 14;
inline constexpr int kDemoWineItem = 15;
inline constexpr int kDemoOreCount = 10;  // the stack the player starts with
inline constexpr int kDemoPotionHealth = 30;  // what one potion restores
// The picture number of an item (its looks).
int DemoItemLooks(int index);

}  // namespace vq::tools
