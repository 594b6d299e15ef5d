/*
 * Drives a creature through its message queue and checks the state each step leaves behind.
 * Messages go in through QueueMsg, HandleQueuedMsgs turns one into the current action, and nothing
 * further is taken until EndAction clears it, so the tests alternate these calls. Codes of the
 * 3000 range are the player's own moves; these tests set Actors.PlayerActor first where such moves
 * are to be mapped, checked against the map and remembered for a revert. Spells add a second path,
 * in which CurSpell.FireCode tracks whether the cast still waits for its fire message. Later cases
 * cover frame pacing, placing, the ability block and the run and spell delays.
 */
#include "actors/Actor.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/PlayFixture.h"

using namespace vq;

namespace {

class ActorTest : public test::PlayFixture {
protected:
    // Leaves feature, state, the last argument and the spell record at zero or empty; tests that
    // check those call QueueMsg directly.
    void Queue(TActor& actor, uint16_t ident, int32_t x = 0, int32_t y = 0, int32_t dir = 0) {
        actor.QueueMsg(ident, x, y, dir, 0, 0, {}, 0);
    }

    // Empties the queue while reading it, so a second call returns nothing; one test calls it just
    // to clear a leftover message.
    static std::vector<int32_t> QueuedIdents(TActor& actor) {
        std::vector<int32_t> idents;
        TChrMsg msg;
        while (actor.TakeQueuedMsg(msg)) idents.push_back(msg.Ident);
        return idents;
    }

    // TargetId 77 and EffectKind 3 are fixed, distinct values, so a test can tell which record
    // field landed in which creature field.
    static std::unique_ptr<TSpellInfo> Spell(int32_t magicId, int32_t effectNum = 0) {
        auto spell = std::make_unique<TSpellInfo>();
        spell->MagicId = magicId;
        spell->EffectNum = effectNum;
        spell->TargetId = 77;
        spell->EffectKind = 3;
        return spell;
    }
};

}  // namespace

TEST_F(ActorTest, TakesOneQueuedMessageAtATimeAsItsAction) {
    TActor& actor = Add(1, 10, 10);
    Queue(actor, 11, 11, 10, 2);  // walk right
    Queue(actor, 10, 11, 10, 6);  // turn left
    Queue(actor, 500);            // no action: dropped when taken
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, 11);
    EXPECT_EQ(actor.CellX, 11);
    EXPECT_EQ(actor.Dir, 2);
    // ActionStartX keeps the cell the walk began on, while CellX already holds its goal.
    EXPECT_EQ(actor.ActionStartX, 10);
    actor.HandleQueuedMsgs();  // the walk still runs
    EXPECT_EQ(actor.Action, 11);
    EXPECT_EQ(actor.QueuedMsgCount(), 2u);

    actor.EndAction();
    EXPECT_TRUE(actor.ActionEnded);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, 10);
    EXPECT_EQ(actor.Dir, 6);
    actor.EndAction();
    // Takes 500, which maps to no action, so the creature ends up idle with an empty queue.
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, 0);
    EXPECT_TRUE(actor.IsAtRest());
}

TEST_F(ActorTest, LooksOfMovingMessagesAndTheStruckTime) {
    TActor& actor = Add(1, 10, 10);
    // The two values after the direction are the feature and the state; 0x5 is binary 101, so its
    // lowest bit sets StateBit0.
    actor.QueueMsg(11, 10, 11, 4, 0x0102030A, 0x5, {}, 0);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Feature, 0x0102030A);
    EXPECT_TRUE(actor.StateBit0);

    // Higher levels shorten the struck frames, but not in a straight line: ten levels take 50 off
    // 200, while level 30 gives 80 and not 50.
    for (auto [level, frameTime] : {std::pair{30, 80}, {10, 150}, {0, 200}}) {
        actor.EndAction();
        actor.Abil.Level = static_cast<uint16_t>(level);
        // A struck message reuses the X slot for the striker, here 999, which is why it must not
        // be read as a cell. The last argument becomes AttackerId.
        actor.QueueMsg(kActStruck, 999, 0, 4, 0, 0, {}, 42);
        actor.HandleQueuedMsgs();
        EXPECT_EQ(actor.Action, kActStruck);
        EXPECT_EQ(actor.StruckFrameTime, frameTime) << level;
        EXPECT_EQ(actor.StruckBy, 999);
        EXPECT_EQ(actor.AttackerId, 42);
        EXPECT_EQ(actor.CellY, 11) << "a struck creature keeps its cell";
    }
}

TEST_F(ActorTest, TheQueueIsBoundedAndKeepsTheNewest) {
    TActor& actor = Add(1, 10, 10);
    for (int32_t i = 0; i < 300; ++i) Queue(actor, 10, i % 50, 0, 0);
    EXPECT_EQ(actor.QueuedMsgCount(), TActor::kMaxQueuedMsgs);
    TChrMsg msg;
    for (size_t i = 0; i < TActor::kMaxQueuedMsgs; ++i) ASSERT_TRUE(actor.TakeQueuedMsg(msg));
    // The loop leaves the last message taken in msg, which is the newest one queued: 299 % 50 =
    // 49.
    EXPECT_EQ(msg.X, 299 % 50);
    EXPECT_FALSE(actor.TakeQueuedMsg(msg));
}

TEST_F(ActorTest, PlayersOwnMovesAreTestedAndMapped) {
    struct Case {
        uint16_t own;
        int32_t action;
    };
    // The action is often the code less 3000 (3011 gives 11), but not by rule: 3025 gives 8 and
    // 3031 gives 58. 3050 has no mapping and passes through unchanged.
    const Case cases[] = {{3009, 5},  {3010, 10},  {3011, 11},  {3013, 13},  {3014, 14},    {3019, 19}, {3024, 24},
                          {3025, 8},  {3031, 58},  {3036, 25},  {3037, 26},  {3039, 36},    {3040, 57}, {3041, 59},
                          {3042, 20064}, {3060, 60}, {3068, 68}, {3071, 71}, {3005, 65069}, {3017, 17}, {3050, 3050}};
    TActor& player = Add(1, 20, 20);
    Actors.PlayerActor = &player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        // Each case needs a full reset: a running action would hold the message in the queue, and
        // a LastOwnMove left from 3017 would spoil the check that 3050 records nothing.
        player.EndAction();
        player.CellX = player.CellY = 20;
        player.Dir = 1;
        player.LastOwnMove = {};
        // Runs and walks go two cells right, which are free.
        Queue(player, c.own, 22, 20, 2);
        player.HandleQueuedMsgs();
        EXPECT_EQ(player.Action, c.action);
        // The saved cell and direction are those from before the move, so SavedDir is 1 although
        // the message says 2.
        EXPECT_EQ(player.SavedX, 20);
        EXPECT_EQ(player.SavedDir, 1);
        EXPECT_EQ(player.LastOwnMove.Ident, c.own == 3050 ? 0 : c.own);
    }
}

TEST_F(ActorTest, OwnMovesTowardBlockedCellsAreDropped) {
    TActor& player = Add(1, 20, 20);
    Actors.PlayerActor = &player;
    Add(2, 21, 20, 20);  // a monster (race 20) on the next cell right
    map_.Block(20, 22);
    // The marker -1 shows that a refused move does not touch the saved position either.
    player.SavedX = -1;
    // The walks fail on their goal cell: the monster's, then the blocked one. The last two aim at
    // (22, 20), which is free, and fail because the monster stands on the cell between.
    for (auto [own, x, y] : {std::tuple{3011, 21, 20}, {3011, 20, 22}, {3013, 22, 20}, {3009, 22, 20}}) {
        SCOPED_TRACE(own);
        Queue(player, static_cast<uint16_t>(own), x, y, 2);
        player.HandleQueuedMsgs();
        EXPECT_EQ(player.Action, 0);
        EXPECT_EQ(player.CellX, 20);
        EXPECT_EQ(player.SavedX, -1);
    }
    // Runners pass monsters when the server allows it.
    World.ServerSettings[1] = 1;
    Queue(player, 3013, 22, 20, 2);
    player.HandleQueuedMsgs();
    EXPECT_EQ(player.Action, 13);
}

TEST_F(ActorTest, OwnSpellAndComboRecordsFillTheirFields) {
    TActor& player = Add(1, 20, 20);
    Actors.PlayerActor = &player;
    player.QueueMsg(3017, 5, 6, 2, 0, 0, {}, 0, Spell(33));
    player.HandleQueuedMsgs();
    EXPECT_EQ(player.Action, kActSpell);
    EXPECT_EQ(player.LastOwnMove.Dir, 33) << "the copy names the spell";
    // FireCode -1 marks a spell that has been cast but whose fire message has not come yet.
    EXPECT_EQ(player.CurSpell.FireCode, -1);
    EXPECT_EQ(player.CurSpell.MagicId, 33);
    EXPECT_EQ(player.CurSpell.TargetX, 5);
    EXPECT_EQ(player.CellX, 20) << "a spell keeps the cell";

    player.EndAction();
    player.QueueMsg(3005, 20, 20, 2, 0, 0, {}, 0, Spell(55));
    player.HandleQueuedMsgs();
    EXPECT_EQ(player.Action, 65069);
    // The combo attack reuses the target fields for the record: TargetId 77 goes to X, EffectKind
    // 3 to Y and MagicId 55 to the id.
    EXPECT_EQ(player.AttackTargetX, 77);
    EXPECT_EQ(player.AttackTargetY, 3);
    EXPECT_EQ(player.AttackTargetId, 55);
}

TEST_F(ActorTest, ReplacingAndDroppingOwnMoves) {
    TActor& player = Add(1, 20, 20);
    Actors.PlayerActor = &player;
    for (uint16_t ident : {3011, 639, 3060, 10, 3099, 3063, 2999, 3100}) Queue(player, ident);
    // For the player this removes queued codes 3000 to 3099 as well as earlier 639s, then appends
    // the new message at the end. 2999 and 3100 sit just outside the range and stay.
    player.ReplaceQueuedMsg(639, 0, 0, 0, 0, 0, {}, 0);
    EXPECT_EQ(QueuedIdents(player), (std::vector<int32_t>{10, 2999, 3100, 639}));

    for (uint16_t ident : {3011, 3060, 10, 3099, 3063, 3064, 3000}) Queue(player, ident);
    // Unlike the replacement above, this spares 3060 and 3063, while their neighbour 3064 and both
    // ends of the range, 3000 and 3099, are dropped.
    player.DropQueuedOwnMoves();
    EXPECT_EQ(QueuedIdents(player), (std::vector<int32_t>{3060, 10, 3063}));

    // Another creature replaces only messages of the same code.
    TActor& other = Add(2, 5, 5);
    for (uint16_t ident : {3011, 31, 10, 31}) Queue(other, ident);
    // Both queued 31s give way to a single new one at the end, and 3011 stays because this
    // creature is not the player.
    other.ReplaceQueuedMsg(kActStruck, 0, 0, 0, 0, 0, {}, 0);
    EXPECT_EQ(QueuedIdents(other), (std::vector<int32_t>{3011, 10, 31}));
}

TEST_F(ActorTest, SpellFireAndFailureApplyToThePendingSpellOnly) {
    TActor& actor = Add(1, 20, 20);
    Queue(actor, 638, 12, 3, 4);
    actor.ApplyMagicFireMsgs();
    EXPECT_EQ(actor.QueuedMsgCount(), 1u) << "no spell pending: the fire message waits";
    QueuedIdents(actor);

    actor.CurSpell.FireCode = -1;
    actor.QueueMsg(11, 21, 20, 2, 0, 0, {}, 0);
    actor.QueueMsg(638, 12, 20, 5000, 30, 31, {}, 0);  // effect kind 20 is not taken
    // Reaches past the walk at the head of the queue, which remains there. The fire message's
    // slots are reused: X is the target id, Y the effect kind, the direction the effect number,
    // and the next two the target cell.
    actor.ApplyMagicFireMsgs();
    EXPECT_EQ(actor.CurSpell.FireCode, 111);
    EXPECT_EQ(actor.CurSpell.TargetId, 12);
    EXPECT_EQ(actor.CurSpell.EffectKind, 0);
    EXPECT_EQ(actor.CurSpell.EffectNum, 5000);
    EXPECT_EQ(actor.CurSpell.TargetX, 30);
    EXPECT_EQ(actor.CurSpell.TargetY, 31);
    EXPECT_EQ(actor.CurSpell.Ready, 1);
    // A failure cancels the spell even after a fire message has been applied: FireCode goes from
    // 111 to 0.
    Queue(actor, 639);
    actor.ApplyMagicFireMsgs();
    EXPECT_EQ(actor.CurSpell.FireCode, 0);
    EXPECT_EQ(QueuedIdents(actor), std::vector<int32_t>{11});
}

TEST_F(ActorTest, SpellMessagesAndTheMonsterSpellHold) {
    TActor& actor = Add(1, 20, 20);
    actor.CurSpell.MagicId = 9;
    actor.QueueMsg(kActSpell, 0, 0, 3, 0, 0, {}, 0);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, kActSpell);
    EXPECT_EQ(actor.Dir, 3);
    EXPECT_EQ(actor.CurSpell.MagicId, 9) << "no record: the spell stays as it was";

    actor.EndAction();
    // The direction slot carries a code here, not a facing. 111 with effect 2000123 ends in
    // HeldEffect, whereas 105 with 4321 below goes through CurSpell.
    actor.QueueMsg(kActMonsterSpellFire, 0, 0, 111, 0, 0, {}, 0, Spell(0, 2000123));
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.HeldEffect, 2000123);
    EXPECT_FALSE(actor.Casting) << "the plain creature's frame calculation ends the casting animation";

    actor.EndAction();
    actor.QueueMsg(kActMonsterSpellFire, 0, 0, 105, 0, 0, {}, 0, Spell(0, 4321));
    actor.HandleQueuedMsgs();
    EXPECT_FALSE(actor.Casting);
    EXPECT_EQ(actor.CurSpell.EffectNum, 4321);
    EXPECT_EQ(actor.CurSpell.FireCode, 0) << "the effect is made and the spell is done";
}

TEST_F(ActorTest, DeadCreaturesTakeOnlyTheCorpseAndTheRevival) {
    TActor& actor = Add(1, 20, 20);
    actor.QueueMsg(kActDie, 20, 20, 4, 0, 0, {}, 0);
    actor.HandleQueuedMsgs();
    EXPECT_TRUE(actor.Dead);
    actor.EndAction();
    Queue(actor, 11, 21, 20, 2);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, 0);
    EXPECT_EQ(actor.CellX, 20);
    // The refused walk does not hold up the queue: the next call already reaches the corpse
    // message.
    Queue(actor, kActCorpse, 20, 20, 4);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, kActCorpse);
    EXPECT_TRUE(actor.CorpseShown);
    actor.EndAction();
    Queue(actor, kActRevive, 20, 20, 4);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, kActRevive);
    EXPECT_FALSE(actor.Dead);
    EXPECT_FALSE(actor.CorpseShown);
}

TEST_F(ActorTest, AppearingTurnsAndBadDirectionsAndCellsAreIgnored) {
    TActor& actor = Add(1, 20, 20, 0, 5);
    Queue(actor, 801, 20, 20, 3);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.Action, kActTurn);
    EXPECT_EQ(actor.Dir, 3);

    actor.EndAction();
    Queue(actor, 11, 21, 20, 9);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.CellX, 21);
    EXPECT_EQ(actor.Dir, 3) << "a direction outside 0..7 leaves the old one";
    actor.EndAction();
    // Cell and direction are checked separately: the message before kept its cell and lost its
    // direction, this one loses its cell and keeps its direction.
    Queue(actor, 11, 500, -3, 2);
    actor.HandleQueuedMsgs();
    EXPECT_EQ(actor.CellX, 21) << "a cell off the map is not taken";
    EXPECT_EQ(actor.Dir, 2);
}

TEST_F(ActorTest, FramePacingHurryAndSpellWait) {
    TActor& actor = Add(1, 20, 20);
    actor.FrameTime = 100;
    actor.UpdateHurry();
    EXPECT_EQ(actor.FrameWait(), 100);
    Queue(actor, 10);
    Queue(actor, 10);
    actor.UpdateHurry();
    EXPECT_TRUE(actor.Hurry);
    // Hurrying cuts the wait to about two thirds, 100 to 67 after rounding; casting shortens it
    // further.
    EXPECT_EQ(actor.FrameWait(), 67);
    actor.Casting = true;
    EXPECT_EQ(actor.FrameWait(), 56);
    Actors.PlayerActor = &actor;
    // The two messages are still queued, so being the player is the sole reason Hurry goes off.
    actor.UpdateHurry();
    EXPECT_FALSE(actor.Hurry) << "the player's creature never hurries";
    actor.Casting = false;
    EXPECT_EQ(actor.FrameWait(), 100);

    actor.SpellTick = clock_.NowMs();
    actor.SpellFrameCount = 10;
    actor.SpellFrame = 8;
    actor.CurSpell.FireCode = -1;
    // Near the end of the spell animation, frame 8 of 10, a pending spell waits up to 3000 ms
    // after SpellTick. At 3001 it gives up, clears FireCode and lets the animation finish.
    EXPECT_FALSE(actor.SpellFrameMayAdvance(clock_.NowMs() + 3000)) << "holds for the fire message";
    EXPECT_EQ(actor.CurSpell.FireCode, -1);
    EXPECT_TRUE(actor.SpellFrameMayAdvance(clock_.NowMs() + 3001));
    EXPECT_EQ(actor.CurSpell.FireCode, 0);
    actor.CurSpell.FireCode = 111;
    EXPECT_TRUE(actor.SpellFrameMayAdvance(clock_.NowMs()));
    // Earlier in the spell the body's own frame sets the limit: with EndFrame 6, frame 4 may
    // advance and frame 5 may not.
    actor.SpellFrame = 3;
    actor.CurrentFrame = 4;
    actor.EndFrame = 6;
    EXPECT_TRUE(actor.SpellFrameMayAdvance(clock_.NowMs()));
    actor.CurrentFrame = 5;
    EXPECT_FALSE(actor.SpellFrameMayAdvance(clock_.NowMs()));
}

TEST_F(ActorTest, PlacingAndRevertingThePlayer) {
    TActor& player = Add(1, 20, 20, 0, 2);
    Actors.PlayerActor = &player;
    Queue(player, 3011, 21, 20, 2);
    player.HandleQueuedMsgs();
    EXPECT_EQ(player.CellX, 21);
    Queue(player, 3011, 22, 20, 2);
    Queue(player, 3061);
    // Goes back to the saved cell (20, 20) and drops the second walk still queued, but keeps 3061.
    player.RevertMove();
    EXPECT_EQ(player.Action, 0);
    EXPECT_EQ(player.CellX, 20);
    EXPECT_EQ(player.Dir, 2);
    EXPECT_EQ(QueuedIdents(player), std::vector<int32_t>{3061});

    Queue(player, 3011, 22, 20, 2);
    // Moves the displayed and saved cells along with the creature and ends its walk; CurrentFrame
    // -1 means no frame has been chosen yet.
    player.PlaceAt(40, 41);
    EXPECT_EQ(player.DisplayX, 40);
    EXPECT_EQ(player.SavedY, 41);
    EXPECT_EQ(player.CurrentFrame, -1);
    EXPECT_TRUE(player.IsAtRest());

    // The direction comes first, before the cell, and the step count last.
    player.SetCellAndDir(6, 7, 8, 2);
    EXPECT_EQ(player.Dir, 6);
    EXPECT_EQ(player.CellY, 8);
    EXPECT_EQ(player.MoveSteps, 2);
}

TEST_F(ActorTest, AbilityBlockAndRunAndSpellDelays) {
    std::vector<uint8_t> block(TActorAbility::kSize);
    block[0] = 40;                              // level
    block[22] = 9;                              // HP
    // Low byte first: 0x2710 is 10000.
    block[30] = 0x10, block[31] = 0x27;        // max HP 10000
    block[66] = 7;                              // the last value
    TActorAbility abil = TActorAbility::FromBytes(block);
    EXPECT_EQ(abil.Level, 40);
    EXPECT_EQ(abil.MaxHP, 10000);
    EXPECT_EQ(abil.DrinkValueMax, 7);
    // Three bytes still hold the level but end before HP at offset 22.
    EXPECT_EQ(TActorAbility::FromBytes(std::span(block).first(3)).HP, 0) << "a short block reads as zeros";

    TActor actor;
    actor.Abil = abil;
    // HP 9 is too little to run and 10 is enough, even against a maximum of 10000. The answer is
    // -1 or 1, so a plain truth test would accept both.
    EXPECT_EQ(HpAllowsRun(actor), -1);
    actor.Abil.HP = 10;
    EXPECT_EQ(HpAllowsRun(actor), 1);

    Guards.LastSpellTick.Mark(clock_.NowMs());
    Guards.SpellWalkDelay = 300;
    EXPECT_EQ(MagicDelayPassed(), -1);
    // A wait of exactly SpellWalkDelay already counts as passed.
    clock_.Advance(300);
    EXPECT_EQ(MagicDelayPassed(), 1);
}
