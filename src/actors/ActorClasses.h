#pragma once
// The creature class of each race code, and the making of a creature of a class. Classes that are not
// built yet make the plain creature.
#include <cstdint>
#include <memory>

namespace vq {

class TActor;

enum class ActorClass : uint8_t {
    Base,  // the plain creature: every race without a class of its own
    Hum,
    SoccerBall,
    KillingHerb,
    SkeletonOma,
    DualAxeOma,
    GasKuDeGi,
    CatMon,
    HuSuABi,
    FireCowFaceMon,
    CowFaceKing,
    WhiteSkeleton,
    SuperiorGuard,
    ScorpionMon,
    CentipedeKingMon,
    BigHeartMon,
    SpiderHouseMon,
    ExplosionSpider,
    FlyingSpider,
    ZombiLighting,
    ZombiDigOut,
    ZombiZilkin,
    BeeQueen,
    ArcherMon,
    SculptureMon,
    SculptureKingMon,
    Npc,
    SmallElfMonster,
    WarriorElfMonster,
    ElectronicScolpionMon,
    BossPigMon,
    SkeletonKingMon,
    SamuraiMon,
    SkeletonSoldierMon,
    SkeletonArcherMon,
    BanyaGuardMon,
    PBOMA1Mon,
    StoneMonster,
    PBOMA6Mon,
    MineMon,
    Angel,
    FireDragon,
    DragonStatue,
    DragonBody,
    RedThunderZuma,
    CrutchesSpider,
    YanLeiWangSpider,
    Snowy,
    FireDragonGuard,
    SwordsmanMon,
    WallStructure,
    CastleDoor,
    FairyMonster,
};

// The class of a race code (the low byte of the feature value).
ActorClass ActorClassOfRace(uint8_t race);
// A new creature of the class.
std::unique_ptr<TActor> MakeActor(ActorClass actorClass);

}  // namespace vq
