/*
 * Feeds numbered messages into a play scene and checks which creatures they create, change or
 * remove. Send passes a message to the scene, which finds the creature by id or, for some
 * messages, creates it. Some changes then wait in the creature's queue until Play runs them as
 * actions, while others apply at once. The tests also watch the shared references in Actors, which
 * must not outlast a creature that leaves. Removed creatures stay in RemovedActors for a while, so
 * the order of sends decides how long a raw pointer may be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/ActorClasses.h"
#include "support/PlayFixture.h"
#include "world/Directions.h"

using namespace vq;

namespace {

class PlayScnActorsTest : public test::PlayFixture {
protected:
    // The defaults describe a creature of race 20 at cell (10, 10). Some messages give the
    // arguments another meaning, so the parameter names fit creation best.
    void Send(uint16_t ident, int32_t id, int32_t x = 10, int32_t y = 10, int32_t dir = 4, int32_t feature = 20,
              int32_t state = 0, const std::string& text = {}, int32_t extra = 0) {
        scene_.SendMsg(ident, id, x, y, dir, feature, state, text, extra);
    }
    // Takes every queued message of a creature as its action, one after the other.
    static void Play(TActor& actor) {
        // Each pass needs EndAction before the next HandleQueuedMsgs, and the loop stops when a
        // call leaves Action at 0. Turns reach Dir, Job and the cell this way, so tests play them
        // before reading those fields.
        for (actor.HandleQueuedMsgs(); actor.Action != 0; actor.HandleQueuedMsgs()) actor.EndAction();
    }
};

}  // namespace

TEST_F(PlayScnActorsTest, RaceCodesChooseTheClass) {
    const std::pair<uint8_t, ActorClass> cases[] = {
        {0, ActorClass::Hum},         {1, ActorClass::Hum},        {100, ActorClass::Hum},     {250, ActorClass::Hum},
        {9, ActorClass::SoccerBall},  {22, ActorClass::DualAxeOma}, {50, ActorClass::Npc},     {64, ActorClass::GasKuDeGi},
        {78, ActorClass::BanyaGuardMon}, {98, ActorClass::WallStructure}, {99, ActorClass::CastleDoor},
        {102, ActorClass::FairyMonster}, {3, ActorClass::Base},  {51, ActorClass::Base},    {255, ActorClass::Base},
    };
    // The cast makes a failure print the race as a number, since a uint8_t would be streamed as a
    // character.
    for (auto [race, actorClass] : cases) EXPECT_EQ(ActorClassOfRace(race), actorClass) << static_cast<int>(race);
}

TEST_F(PlayScnActorsTest, TheFactoryFillsTheCreatureFromItsFeature) {
    const int32_t feature = static_cast<int32_t>(0x0A0B0C64);  // dress 10, hair 11, weapon 12, race 100
    // The same call is repeated below on a larger map, so the map's size alone explains the
    // refusal here.
    EXPECT_EQ(scene_.CreateActorByRace(5, 70, 60000, 3, feature, 0x11, 7, 0, 9), nullptr) << "off the map";
    map_ = test::FakeMapCells(100000, 100000);
    TActor* a = scene_.CreateActorByRace(5, 70, 60000, 3, feature, 0x11, 7, 0, 9);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->RecogId, 5u);
    // 60000 does not fit a signed 16-bit value, where it would turn into -5536, so this also
    // guards the width of the cell fields.
    EXPECT_EQ(a->CellY, 60000);
    EXPECT_EQ(a->DisplayX, 70);
    EXPECT_EQ(a->Dir, 3);
    // Code 100 arrives as race 0 with sex 1, and code 250 further down as race 150: 100 is taken
    // off. Code 3 gives sex 0.
    EXPECT_EQ(a->Race, 0);
    EXPECT_EQ(a->Sex, 1);
    EXPECT_EQ(a->WeaponCode, 12);
    EXPECT_EQ(a->HairCode, 11);
    EXPECT_EQ(a->DressCode, 10);
    // Appearance is the upper half of the feature, so it holds the dress and hair bytes together.
    EXPECT_EQ(a->Appearance, 0x0A0B);
    EXPECT_EQ(a->State, 0x11);
    // The last three arguments are overlay codes 7, 0 and 9. A code of zero leaves its overlay
    // off, as the second one shows.
    EXPECT_TRUE(a->Overlay1On);
    EXPECT_EQ(a->Overlay1Code, 7);
    EXPECT_EQ(a->Overlay1Tick, clock_.NowMs());
    EXPECT_FALSE(a->Overlay2On);
    EXPECT_TRUE(a->Overlay3On);
    EXPECT_EQ(a->Overlay3Code, 9);
    EXPECT_EQ(a->Scene, &scene_);

    EXPECT_EQ(scene_.CreateActorByRace(5, 1, 1, 0, 250, 0, 0, 0, 0), a) << "a known id is answered unchanged";
    EXPECT_EQ(a->CellX, 70);
    EXPECT_EQ(scene_.CreateActorByRace(6, 1, 1, 0, 250, 0, 0, 0, 0)->Race, 150);
    EXPECT_EQ(scene_.CreateActorByRace(7, 1, 1, 0, 3, 0, 0, 0, 0)->Sex, 0);
    EXPECT_EQ(scene_.ActorList.size(), 3u);
}

TEST_F(PlayScnActorsTest, NothingIsCreatedOffTheMapOrWhileTransforming) {
    EXPECT_EQ(scene_.CreateActorByRace(5, 100, 5, 0, 20, 0, 0, 0, 0), nullptr);
    // While an id is listed as transforming, the factory refuses it even on a valid cell.
    AddTransformingId(6);
    EXPECT_EQ(scene_.CreateActorByRace(6, 5, 5, 0, 20, 0, 0, 0, 0), nullptr);
    Send(11, 6);  // the message is dropped with it
    EXPECT_TRUE(scene_.ActorList.empty());
    TActor* a = scene_.CreateActorByRace(7, 5, 5, 200, 20, 0, 0, 0, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Dir, 0) << "a direction outside 0..7 is not taken";
}

TEST_F(PlayScnActorsTest, FirstSightCreatesWithOverlaysFromTheText) {
    // The number after the slash becomes the first overlay and the one before it the second. The
    // third comes from the extra argument, which the empty text below causes to be ignored.
    Send(10, 1, 10, 10, 4, 20, 0, "12/34", 5);
    TActor* a = scene_.FindActorById(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Overlay1Code, 34);
    EXPECT_EQ(a->Overlay2Code, 12);
    EXPECT_EQ(a->Overlay3Code, 5);
    Send(10, 2, 10, 10, 4, 20, 0, "", 5);
    EXPECT_FALSE(scene_.FindActorById(2)->Overlay3On);
    Send(10, 3, 10, 10, 4, 20, 0, "x/34", 5);
    EXPECT_EQ(scene_.FindActorById(3), nullptr) << "a text that is no number drops the message";

    Send(21, 4);
    EXPECT_EQ(scene_.FindActorById(4), nullptr) << "21 creates nothing";
    Send(33, 5);
    TActor* corpse = scene_.FindActorById(5);
    ASSERT_NE(corpse, nullptr);
    // Nothing has been played yet, so the corpse flags must be set by the message itself.
    EXPECT_TRUE(corpse->Dead);
    EXPECT_TRUE(corpse->CorpseShown);
}

TEST_F(PlayScnActorsTest, TurnsCarryTheJobInTheDirectionsHighByte) {
    Send(10, 1, 10, 10, 0x0203);
    TActor* a = scene_.FindActorById(1);
    Play(*a);
    EXPECT_EQ(a->Dir, 3);
    EXPECT_EQ(a->Job, 2);
    // Message 13 uses the low byte alone: 0x0506 turns the creature to 6, but the 5 does not
    // replace job 2.
    Send(13, 1, 12, 10, 0x0506);
    Play(*a);
    EXPECT_EQ(a->Dir, 6);
    EXPECT_EQ(a->Job, 2);
    EXPECT_EQ(a->CellX, 12);
}

TEST_F(PlayScnActorsTest, StatusLooksAndBarsChangeAtOnce) {
    Send(10, 1);
    TActor& a = *scene_.FindActorById(1);
    // Here the feature argument carries the state and the state argument the attack speed, cut to
    // its low byte: 0x1234 gives 0x34. The text is the tint.
    Send(657, 1, 0, 0, 0, 0x40, 0x1234, "17");
    EXPECT_EQ(a.State, 0x40);
    EXPECT_EQ(a.AttackSpeed, 0x34);
    EXPECT_EQ(a.BodyTint, 17);
    Send(6061, 1, 0, 0, 0, 0x155, 99);
    EXPECT_EQ(a.FeatureEx2, 99u);
    EXPECT_EQ(a.BodyTint, 0x55);
    // The bar's value and maximum travel as x and y, and their upper bits are dropped: 0x10020 is
    // read as 0x20.
    Send(20157, 1, 0x10020, 0x30040);
    EXPECT_EQ(a.Bar2Value, 0x20);
    EXPECT_EQ(a.Bar2Max, 0x40);
    EXPECT_EQ(a.QueuedMsgCount(), 1u) << "only the first turn waits";

    struct Case {
        const char* text;
        const char* weapon;
        const char* effect;
        const char* stall;
        bool emblems;
    };
    // The rows run in order on one creature, and expected values include what earlier rows left.
    // "#/w2" keeps effect "e" from the first row, and the empty text keeps all three names.
    // Emblems do not carry over: the row after "shop" has none. A leading slash is skipped, so
    // "/e#" sets the weapon and empties the effect.
    const Case cases[] = {
        {"#w/e", "w", "e", "", false},
        {"#/w2", "w2", "e", "", false},
        {"w/e#shop|1/2/3/4", "w", "e", "shop", true},
        {"/e#", "e", "", "shop", false},
        {"|stall", "e", "", "stall", false},
        {"", "e", "", "stall", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Send(41, 1, 0, 0, 0, 0x70, 0x71, c.text);
        EXPECT_EQ(a.Feature, 0x70);
        EXPECT_EQ(a.FeatureEx, 0x71u);
        EXPECT_EQ(a.WeaponKey, c.weapon);
        EXPECT_EQ(a.EffectKey, c.effect);
        EXPECT_EQ(a.StallName, c.stall);
        EXPECT_EQ(a.HasEmblems, c.emblems);
    }
    Send(41, 1, 0, 0, 0, 0, 0, "|1/2/3/4");
    // Seven groups of four numbers, without # or |. In a group the first number is the start, the
    // second the count and the fourth the y, so the fifth group, 13/14/15/16, fills index 4.
    Send(41, 1, 0, 0, 0, 0, 0, "7/8/9/10/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23/24");
    EXPECT_TRUE(a.HasEmblems);
    EXPECT_EQ(a.EmblemStart[0], 7);
    EXPECT_EQ(a.EmblemY[0], 10);
    EXPECT_EQ(a.EmblemStart[4], 13) << "five emblems are kept, further groups are not";
    EXPECT_EQ(a.EmblemCount[4], 14);
}

TEST_F(PlayScnActorsTest, ThePlayerAndTheCompanionOnFirstSight) {
    // For the player the high byte of the direction is the light level, not the job: 0x0305 means
    // light 3 and direction 5.
    Send(50, 1, 20, 21, 0x0305, 0);
    TActor* player = scene_.FindActorById(1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Actors.PlayerActor, player);
    EXPECT_EQ(player->LightLevel, 3);
    EXPECT_EQ(player->Dir, 5);
    // The first turn has to leave the queue here, or the count after the second message could not
    // show that nothing was added.
    player->HandleQueuedMsgs();
    EXPECT_EQ(player->Action, kActTurn);
    Send(50, 1, 30, 31, 2, 0);
    EXPECT_EQ(player->QueuedMsgCount(), 0u) << "a known player gets no second turn";

    // The companion also gets its light from the high byte, but no turn is queued for it.
    Send(5001, 2, 22, 21, 0x0100, 0);
    EXPECT_EQ(Actors.CompanionActor, scene_.FindActorById(2));
    EXPECT_EQ(Actors.CompanionActor->LightLevel, 1);
    EXPECT_EQ(Actors.CompanionActor->QueuedMsgCount(), 0u);
    Send(5004, 3, 23, 21, 0, 0);
    EXPECT_NE(scene_.FindActorById(3), nullptr);
    EXPECT_EQ(Actors.CompanionActor, scene_.FindActorById(2));

    // A map change keeps the references but takes both creatures out of the list.
    Send(51, 0, 40, 41, 0, 0, 0, "map3");
    EXPECT_EQ(map_.MapName, "map3");
    EXPECT_EQ(map_.SwitchedAt, std::make_pair(40, 41));
    EXPECT_EQ(Actors.PlayerActor, player);
    EXPECT_EQ(player->CellX, 40);
    EXPECT_EQ(player->DisplayY, 41);
    EXPECT_FALSE(scene_.IsActorInList(player));
    EXPECT_FALSE(scene_.IsActorInList(Actors.CompanionActor));
    EXPECT_EQ(scene_.RemovedActors.size(), 2u);
    Send(634, 0, 1, 2, 0, 0, 0, "map4");
    EXPECT_EQ(map_.MapName, "map4");
    EXPECT_EQ(player->CellX, 40) << "a reload leaves the player";
}

TEST_F(PlayScnActorsTest, LeavingTheViewAndRemoval) {
    Send(10, 1);
    Send(10, 2);
    Send(10, 3);
    TActor* one = scene_.FindActorById(1);
    // All three references point at one creature, so a single removal has to clear each of them.
    Actors.TargetActor = Actors.FocusedActor = Actors.MagicTargetActor = one;
    Send(29, 1);
    EXPECT_EQ(scene_.FindActorById(1), nullptr);
    EXPECT_EQ(Actors.TargetActor, nullptr);
    EXPECT_EQ(Actors.FocusedActor, nullptr);
    EXPECT_EQ(Actors.MagicTargetActor, nullptr);
    ASSERT_EQ(scene_.RemovedActors.size(), 1u);
    // The pointer is compared before the next Send, because that frees the creature.
    EXPECT_EQ(scene_.RemovedActors[0].get(), one) << "kept until the next message or frame";

    Actors.CompanionActor = scene_.FindActorById(2);
    scene_.FindActorById(3)->TransformId = 9;
    // Creature 2 is protected as the companion and creature 3 by its pending transformation, so
    // both stay in the list.
    Send(29, 2);
    Send(29, 3);
    Send(29, 99);  // not in view: nothing
    EXPECT_EQ(scene_.ActorList.size(), 2u);
    // The transformation is cleared first so that DeleteAfterAction alone has to hold the creature
    // back.
    scene_.FindActorById(3)->TransformId = 0;
    scene_.FindActorById(3)->DeleteAfterAction = true;
    Send(29, 3);
    EXPECT_EQ(scene_.ActorList.size(), 2u);

    // Two creatures sharing an id both go.
    scene_.CreateActorByRace(4, 1, 1, 0, 20, 0, 0, 0, 0);
    // The twin goes straight into the list, because CreateActorByRace would answer a known id with
    // the existing creature.
    auto twin = std::make_unique<TActor>();
    twin->RecogId = 4;
    scene_.ActorList.push_back(std::move(twin));
    scene_.DeleteActor(4);
    EXPECT_EQ(scene_.FindActorById(4), nullptr);
    // Both are kept until the next message; the creature removed before is freed by now.
    EXPECT_EQ(scene_.RemovedActors.size(), 2u);
    Send(29, 99);
    EXPECT_TRUE(scene_.RemovedActors.empty());
    // Removal by pointer ignores the DeleteAfterAction flag that held this creature back above,
    // leaving the companion alone in the list.
    scene_.DelActor(scene_.FindActorById(3));
    EXPECT_EQ(scene_.ActorList.size(), 1u);
    scene_.DelActor(nullptr);
}

TEST_F(PlayScnActorsTest, ClearingKeepsOnlyWhatItShould) {
    Send(50, 1);
    Send(5001, 2);
    Send(10, 3);
    Actors.FocusedActor = scene_.FindActorById(3);
    // The player and the companion survive this call, while the focus on the removed creature is
    // cleared. ClearActors below drops those two and their references as well.
    scene_.ClearOtherActors();
    EXPECT_EQ(scene_.ActorList.size(), 2u);
    EXPECT_EQ(Actors.FocusedActor, nullptr);
    EXPECT_NE(Actors.PlayerActor, nullptr);
    scene_.ClearActors();
    EXPECT_TRUE(scene_.ActorList.empty());
    EXPECT_EQ(Actors.PlayerActor, nullptr);
    EXPECT_EQ(Actors.CompanionActor, nullptr);
}

TEST_F(PlayScnActorsTest, ButcheringFindsTheDeadAnimalNextToTheCell) {
    TActor& human = Add(1, 10, 10, 0);
    human.Dead = true;
    EXPECT_EQ(scene_.ButchAnimal(10, 10), nullptr) << "a dead human is no animal";
    // The deer stands diagonally next to (10, 10), one column right and one row up. From (13, 10)
    // it is two columns away and no longer found.
    TActor& deer = Add(2, 11, 9, 20);
    EXPECT_EQ(scene_.ButchAnimal(10, 10), nullptr) << "it still lives";
    deer.Dead = true;
    EXPECT_EQ(scene_.ButchAnimal(10, 10), &deer);
    EXPECT_EQ(scene_.ButchAnimal(13, 10), nullptr);
}
