// Sounds of creatures: the numbers an action chooses (appearance sounds, weapon, struck and hit
// sounds by the attacker's weapon, spell sounds, footsteps by the ground) and what plays at the
// start of an action and at its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Actor.h"
#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "support/PlayFixture.h"
#include "support/RecordingSoundEngine.h"
#include "support/TempFolder.h"
#include "world/MapUnitFile.h"

using namespace vq;

namespace actor_sounds_test {

constexpr int32_t kMonster = 19 | 21 << 16;  // appearance 21: sounds 410..416
constexpr int32_t HumanFeature(uint8_t weapon, uint8_t dress) { return weapon << 8 | int32_t(uint32_t(dress) << 24); }

class ActorSoundsTest : public test::PlayFixture {
protected:
    void SetUp() override {
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        engine::SoundEngine = std::make_unique<test::RecordingSoundEngine>(played_);
    }
    void TearDown() override {
        engine::SoundEngine.reset();
        engine::Sound.Reset();
        fs::SetGameFolder(previousFolder_);
    }
    // Sound numbers listed and on disk as "wav\N.wav".
    void List(std::initializer_list<int32_t> numbers) {
        for (int32_t n : numbers) {
            const std::string name = "wav\\" + std::to_string(n) + ".wav";
            engine::Sound.SoundList[n] = name;
            folder_.Write("wav/" + std::to_string(n) + ".wav", "RIFF");
        }
    }
    void Wave(const std::string& name) { folder_.Write("wav/" + name, "RIFF"); }
    // The creature struck by an attacker with the weapon code.
    TActor& StruckBy(int32_t feature, uint8_t attackerWeapon, int32_t struckBy = 0, uint8_t attackerRace = 0) {
        const int32_t attacker = next_++;
        Add(attacker, 11, 10, attackerRace | attackerWeapon << 8);
        TActor& a = Add(next_++, 10, 10, feature);
        a.QueueMsg(kActStruck, struckBy, 0, 4, 0, 0, {}, attacker);
        a.HandleQueuedMsgs();
        return a;
    }

    test::TempFolder folder_;
    std::string previousFolder_;
    std::vector<std::string> played_;
    int32_t next_ = 1;
};

TEST_F(ActorSoundsTest, MonstersSoundByAppearance) {
    TActor& a = StruckBy(kMonster, 0, 1);
    EXPECT_EQ(a.ScreamSound, 410);
    EXPECT_EQ(a.IdleSound, 411);
    EXPECT_EQ(a.AttackSound, 412);
    EXPECT_EQ(a.WeaponSound, 413);
    EXPECT_EQ(a.StruckSound, 414);
    EXPECT_EQ(a.DieSound, 415);
    EXPECT_EQ(a.DeathSound, 416);
    TActor& own = Add(50, 12, 12, 108 | 3 << 16);
    own.SelectSounds();
    EXPECT_EQ(own.DieSound, 1925);
    TActor& npc = Add(51, 13, 12, 50 | 3 << 16);
    npc.SelectSounds();
    EXPECT_EQ(npc.ScreamSound, 0) << "NPCs have no sounds of their own";
}

TEST_F(ActorSoundsTest, StruckAndHitSoundsFollowTheAttackersWeapon) {
    struct Case {
        int32_t victim;
        uint8_t weapon;
        int32_t struckBy;
        int32_t struckWeapon;
        int32_t hit;
    };
    // Weapon sounds by the weapon code div 2, hit sounds by the code div 4.
    const Case cases[] = {
        {kMonster, 6, 0, 71, 61},            // w 3; hit w 1
        {kMonster, 14, 0, 73, 64},           // w 7 on a creature: 73; hit w 3
        {kMonster, 16, 0, 72, 63},           // w 8; hit w 4
        {kMonster, 40, 0, 73, 63},           // w 20 above 18; hit w 10
        {kMonster, 6, 1, 72, 61},            // struck by 1: no weapon hit sound (72 stays)
        {kMonster, 100, 0, 73, -1},          // hit w 25 above 24: no hit sound
        {HumanFeature(0, 6), 6, 0, 81, 61},  // a human in dress 6 sounds its armour
        {HumanFeature(0, 2), 14, 0, 71, 64}, // w 7 on a human: 71
        {HumanFeature(0, 2), 0, 0, 73, -1},  // w 0: 73; hit w 0 keeps the sound
    };
    for (const Case& c : cases) {
        TActor& a = StruckBy(c.victim, c.weapon, c.struckBy);
        EXPECT_EQ(a.StruckWeaponSound, c.struckWeapon) << c.victim << " " << int(c.weapon);
        EXPECT_EQ(a.HitSound, c.hit) << c.victim << " " << int(c.weapon);
    }
    EXPECT_EQ(StruckBy(kMonster, 16, 0, 19).HitSound, -1) << "only a human attacker sounds its hit";
}

TEST_F(ActorSoundsTest, SpellsSoundByTheirMagic) {
    struct Case {
        int32_t magic;
        int32_t start, hit, flight;
        std::string startWav, targetWav;
    };
    const Case cases[] = {
        {44, 10390, 10391, 10392, "", ""},
        {45, 10350, -1, 10352, "", ""},
        {30, 10300, 10301, 10302, "", ""},
        {94, 10480, -1, 10482, "", ""},
        {86, -1, -1, -1, "wav\\cboFs4_start.wav", ""},
        {87, -1, -1, -1, "wav\\cboDs4_start.wav", "wav\\cboDs4_target.wav"},
    };
    TActor& a = Add(1, 10, 10, HumanFeature(1, 2));
    a.Casting = true;
    for (const Case& c : cases) {
        a.CurSpell.MagicId = c.magic;
        a.SelectSounds();
        EXPECT_EQ(a.SpellStartSound, c.start) << c.magic;
        EXPECT_EQ(a.SpellHitSound, c.hit) << c.magic;
        EXPECT_EQ(a.SpellFlightSound, c.flight) << c.magic;
        EXPECT_EQ(a.SpellStartWav, c.startWav) << c.magic;
        EXPECT_EQ(a.SpellTargetWav, c.targetWav) << c.magic;
    }
    EXPECT_EQ(a.StruckSound, 138);
    EXPECT_EQ(a.DieSound, 144);
}

TEST_F(ActorSoundsTest, FootstepsByTheGround) {
    struct Case {
        uint16_t background, middle, front;
        uint8_t area;
        int32_t sound;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1},         {253, 0, 0, 0, 13},       {253 | 0x8000, 0, 0, 0, 13}, {340, 0, 0, 0, 9},
        {1810, 0, 0, 0, 29},     {900, 0, 0, 0, 5},        {851, 0, 0, 0, 1},           {3851, 0, 0, 0, 17},
        {3852, 0, 0, 0, 1},      {1386, 0, 0, 0, 17},      {1380, 0, 0, 0, 21},         {253, 0, 0, 1, 1},
        {0, 50, 0, 0, 1},        {253, 123, 0, 0, 9},      {0, 0, 3400, 0, 25},         {253, 0, 250, 0, 5},
    };
    for (const Case& c : cases) {
        TMapCell cell;
        cell.Background = c.background;
        cell.Middle = c.middle;
        cell.Front = c.front;
        cell.Area = c.area;
        EXPECT_EQ(FootstepSoundOfCell(cell), c.sound) << c.background << "/" << c.middle << "/" << c.front;
    }

    // The player's steps: a run adds 2; at frames 1 and 4 of a walk the step and the next sound play.
    TActor& p = Add(1, 10, 10, HumanFeature(0, 2));
    Actors.PlayerActor = &p;
    List({1, 2});
    p.QueueMsg(kActRun, 10, 12, 4, 0, 0, {}, 0);
    p.HandleQueuedMsgs();
    EXPECT_EQ(p.FootstepSound, 3);
    p.EndAction();
    p.QueueMsg(kActWalk, 10, 13, 4, 0, 0, {}, 0);
    p.HandleQueuedMsgs();
    EXPECT_EQ(p.FootstepSound, 1);
    p.StartFrame = 64;  // the human walk's frames
    p.EndFrame = 69;
    for (int i = 0; i < 6; ++i) p.MoveStep(0);
    EXPECT_EQ(played_, (std::vector<std::string>{"wav\\1.wav", "wav\\2.wav"}));
}

TEST_F(ActorSoundsTest, ActionsPlayTheirSoundsAtTheStartAndOnceAtTheirFrame) {
    List({413, 414, 415, 61, 71, 57, 137, 10390});
    TActor& monster = StruckBy(kMonster, 6);
    EXPECT_EQ(played_, (std::vector<std::string>{"wav\\61.wav", "wav\\71.wav", "wav\\414.wav"}))
        << "hit, weapon struck, struck";
    played_.clear();
    monster.EndAction();
    monster.QueueMsg(kActDie, 10, 10, 4, 0, 0, {}, 0);
    monster.HandleQueuedMsgs();
    EXPECT_EQ(played_, std::vector<std::string>{"wav\\415.wav"});

    // A human's attack sounds its weapon and the attack's own sound at frame 2, once.
    played_.clear();
    TActor& human = Add(40, 20, 20, HumanFeature(0, 2));
    human.QueueMsg(msgid::kKindHit, 20, 20, 4, 0, 0, {}, 0);
    human.HandleQueuedMsgs();
    EXPECT_TRUE(played_.empty());
    human.PlayFrameSound(1);
    human.PlayFrameSound(2);
    human.PlayFrameSound(2);
    EXPECT_EQ(played_, (std::vector<std::string>{"wav\\57.wav", "wav\\137.wav"}));

    // A spell's start sound, or its wave when it has no number.
    played_.clear();
    Wave("cboFs4_start.wav");
    for (int32_t magic : {44, 86}) {
        human.EndAction();
        human.Casting = true;
        human.CurSpell.MagicId = magic;
        human.SelectSounds();
        human.Action = kActSpell;
        human.PlayActionStartSound();
    }
    EXPECT_EQ(played_, (std::vector<std::string>{"wav\\10390.wav", "wav\\cboFs4_start.wav"}));
}

}  // namespace actor_sounds_test
