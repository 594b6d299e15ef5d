/*
 * Turns a race code into a creature object in two steps. ActorClassOfRace looks the code up in a
 * 256-entry table that is filled once from the short list of rows, and MakeActor builds the C++
 * type that belongs to the class found. Race 22, for example, gives DualAxeOma and then a
 * TDualAxeOma, while race 2 is in no row and ends as a plain TActor. A new kind of creature needs
 * an enum value, a row here and a case in MakeActor; without the row its races stay Base, and
 * without the case they are made as TActor.
 */
#include "actors/ActorClasses.h"

#include <array>
#include <initializer_list>

#include "actors/Actor.h"
#include "actors/GateActor.h"
#include "actors/HumActor.h"
#include "actors/MonActorArcher.h"
#include "actors/MonActorDragon.h"
#include "actors/MonActorGas.h"
#include "actors/MonActorPlants.h"
#include "actors/NpcActor.h"

namespace vq {

namespace {

// One row of the list: a class and the race codes that share it. The initializer_list does not own
// its codes. Their arrays live as long as kRaceClasses because the rows are initialised in place,
// so a row must not be filled from a list that dies earlier.
struct RaceClass {
    ActorClass actorClass;
    // A code above 255 does not compile here, since braces refuse a narrowing constant.
    std::initializer_list<uint8_t> races;
};

// Each race code stands in one row only, so the order of the rows has no effect. If a code were
// entered twice, the later row would win, because BuildRaceTable simply overwrites. Base has no
// row, being the value of whatever is not listed.
const RaceClass kRaceClasses[] = {
    {ActorClass::Hum, {0, 1, 100, 101, 150, 250}},
    {ActorClass::SoccerBall, {9}},
    {ActorClass::KillingHerb, {13}},
    {ActorClass::SkeletonOma, {14}},
    {ActorClass::DualAxeOma, {15, 22}},
    {ActorClass::GasKuDeGi, {16, 52, 53, 64}},
    {ActorClass::CatMon, {17, 19, 30, 31, 74}},
    {ActorClass::HuSuABi, {18}},
    {ActorClass::FireCowFaceMon, {20}},
    {ActorClass::CowFaceKing, {21}},
    {ActorClass::WhiteSkeleton, {23}},
    {ActorClass::SuperiorGuard, {24, 76}},
    {ActorClass::ScorpionMon, {32}},
    {ActorClass::CentipedeKingMon, {33}},
    {ActorClass::BigHeartMon, {34}},
    {ActorClass::SpiderHouseMon, {35}},
    {ActorClass::ExplosionSpider, {36}},
    {ActorClass::FlyingSpider, {37}},
    {ActorClass::ZombiLighting, {40}},
    {ActorClass::ZombiDigOut, {41}},
    {ActorClass::ZombiZilkin, {42}},
    {ActorClass::BeeQueen, {43}},
    {ActorClass::ArcherMon, {45}},
    {ActorClass::SculptureMon, {47, 48}},
    {ActorClass::SculptureKingMon, {49}},
    {ActorClass::Npc, {50}},
    {ActorClass::SmallElfMonster, {54}},
    {ActorClass::WarriorElfMonster, {55}},
    {ActorClass::ElectronicScolpionMon, {60}},
    {ActorClass::BossPigMon, {61}},
    {ActorClass::SkeletonKingMon, {63}},
    {ActorClass::SamuraiMon, {65}},
    {ActorClass::SkeletonSoldierMon, {66, 67, 68}},
    {ActorClass::SkeletonArcherMon, {69}},
    {ActorClass::BanyaGuardMon, {70, 71, 72, 78}},
    {ActorClass::PBOMA1Mon, {73}},
    {ActorClass::StoneMonster, {75, 77}},
    {ActorClass::PBOMA6Mon, {79}},
    {ActorClass::MineMon, {80}},
    {ActorClass::Angel, {81}},
    {ActorClass::FireDragon, {83}},
    {ActorClass::DragonStatue, {84}},
    {ActorClass::DragonBody, {90}},
    {ActorClass::RedThunderZuma, {91}},
    {ActorClass::CrutchesSpider, {92}},
    {ActorClass::YanLeiWangSpider, {93}},
    {ActorClass::Snowy, {94}},
    {ActorClass::FireDragonGuard, {95}},
    {ActorClass::SwordsmanMon, {96, 97}},
    {ActorClass::WallStructure, {98}},
    {ActorClass::CastleDoor, {99}},
    {ActorClass::FairyMonster, {102}},
};

// Spreads the rows into a flat array indexed by race, so that a lookup is a single read instead of
// a search through the lists.
std::array<ActorClass, 256> BuildRaceTable() {
    std::array<ActorClass, 256> table{};
    // Has to run before the rows are applied. It names Base outright, so the result does not
    // depend on Base being the enum's zero value.
    table.fill(ActorClass::Base);
    for (const RaceClass& entry : kRaceClasses) {
        // A row with several codes fills several entries: {24, 76} writes SuperiorGuard at both
        // places.
        for (uint8_t race : entry.races) table[race] = entry.actorClass;
    }
    return table;
}

}  // namespace

// Every uint8_t value is a valid index into the 256 entries, so no range check is needed and
// unknown races come back as Base.
ActorClass ActorClassOfRace(uint8_t race) {
    // Built on the first call and kept for the rest of the run. The language guarantees that this
    // happens once, even if two threads arrive together.
    static const std::array<ActorClass, 256> table = BuildRaceTable();
    return table[race];
}

// The caller owns the result. It is handed out as a TActor pointer, so each type made here must
// derive from TActor, whose destructor has to be virtual for the right one to run. The header only
// declares TActor, so code that destroys the pointer must include Actor.h. No race is passed in:
// races 15 and 22 get equal new objects, and whatever differs between them has to be set
// afterwards.
std::unique_ptr<TActor> MakeActor(ActorClass actorClass) {
    switch (actorClass) {
        // Six race codes lead here: 0, 1, 100, 101, 150 and 250.
        case ActorClass::Hum: return std::make_unique<THumActor>();
        case ActorClass::Npc: return std::make_unique<TNpcActor>();
        // monster classes of the plant, insect and dragon kinds, the castle gate and wall
        case ActorClass::SoccerBall: return std::make_unique<TSoccerBall>();
        case ActorClass::KillingHerb: return std::make_unique<TKillingHerb>();
        case ActorClass::MineMon: return std::make_unique<TMineMon>();
        case ActorClass::BigHeartMon: return std::make_unique<TBigHeartMon>();
        case ActorClass::SpiderHouseMon: return std::make_unique<TSpiderHouseMon>();
        case ActorClass::CentipedeKingMon: return std::make_unique<TCentipedeKingMon>();
        case ActorClass::BeeQueen: return std::make_unique<TBeeQueen>();
        case ActorClass::DragonBody: return std::make_unique<TDragonBody>();
        case ActorClass::FireDragonGuard: return std::make_unique<TFireDragonGuard>();
        // Race 99 leads here and race 98 to the wall below; both are creatures like the rest,
        // owned and handled through TActor.
        case ActorClass::CastleDoor: return std::make_unique<TCastleDoor>();
        case ActorClass::WallStructure: return std::make_unique<TWallStructure>();
        // the skeleton family and the archers and guards built on it
        case ActorClass::SkeletonOma: return std::make_unique<TSkeletonOma>();
        case ActorClass::DualAxeOma: return std::make_unique<TDualAxeOma>();
        case ActorClass::CatMon: return std::make_unique<TCatMon>();
        case ActorClass::ArcherMon: return std::make_unique<TArcherMon>();
        case ActorClass::ScorpionMon: return std::make_unique<TScorpionMon>();
        case ActorClass::PBOMA1Mon: return std::make_unique<TPBOMA1Mon>();
        case ActorClass::PBOMA6Mon: return std::make_unique<TPBOMA6Mon>();
        case ActorClass::HuSuABi: return std::make_unique<THuSuABi>();
        case ActorClass::ZombiDigOut: return std::make_unique<TZombiDigOut>();
        case ActorClass::ZombiZilkin: return std::make_unique<TZombiZilkin>();
        case ActorClass::WhiteSkeleton: return std::make_unique<TWhiteSkeleton>();
        case ActorClass::SmallElfMonster: return std::make_unique<TSmallElfMonster>();
        case ActorClass::WarriorElfMonster: return std::make_unique<TWarriorElfMonster>();
        case ActorClass::FlyingSpider: return std::make_unique<TFlyingSpider>();
        case ActorClass::SculptureMon: return std::make_unique<TSculptureMon>();
        case ActorClass::SculptureKingMon: return std::make_unique<TSculptureKingMon>();
        case ActorClass::SkeletonArcherMon: return std::make_unique<TSkeletonArcherMon>();
        case ActorClass::BanyaGuardMon: return std::make_unique<TBanyaGuardMon>();
        case ActorClass::Angel: return std::make_unique<TAngel>();
        case ActorClass::StoneMonster: return std::make_unique<TStoneMonster>();
        case ActorClass::FireDragon: return std::make_unique<TFireDragon>();
        case ActorClass::DragonStatue: return std::make_unique<TDragonStatue>();
        // the effect-layer fighters, their kings and spiders
        case ActorClass::GasKuDeGi: return std::make_unique<TGasKuDeGi>();
        case ActorClass::FireCowFaceMon: return std::make_unique<TFireCowFaceMon>();
        case ActorClass::CowFaceKing: return std::make_unique<TCowFaceKing>();
        case ActorClass::ZombiLighting: return std::make_unique<TZombiLighting>();
        case ActorClass::SuperiorGuard: return std::make_unique<TSuperiorGuard>();
        case ActorClass::SwordsmanMon: return std::make_unique<TSwordsmanMon>();
        case ActorClass::SamuraiMon: return std::make_unique<TSamuraiMon>();
        case ActorClass::SkeletonSoldierMon: return std::make_unique<TSkeletonSoldierMon>();
        case ActorClass::FairyMonster: return std::make_unique<TFairyMonster>();
        case ActorClass::ExplosionSpider: return std::make_unique<TExplosionSpider>();
        case ActorClass::ElectronicScolpionMon: return std::make_unique<TElectronicScolpionMon>();
        case ActorClass::BossPigMon: return std::make_unique<TBossPigMon>();
        case ActorClass::SkeletonKingMon: return std::make_unique<TSkeletonKingMon>();
        case ActorClass::RedThunderZuma: return std::make_unique<TRedThunderZuma>();
        // The type's name breaks the pattern of T plus the enum name that the other cases follow.
        case ActorClass::CrutchesSpider: return std::make_unique<TheCrutchesSpider>();
        case ActorClass::YanLeiWangSpider: return std::make_unique<TYanLeiWangSpider>();
        // Base is the one enum value without a case, so it is what reaches the default below.
        case ActorClass::Snowy: return std::make_unique<TSnowy>();
        // Every other class makes the plain creature until its own class is built.
        default: return std::make_unique<TActor>();
    }
}

}  // namespace vq
