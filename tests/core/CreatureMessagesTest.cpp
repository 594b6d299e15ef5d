// Creature messages through the decoder: which creature queues what, names, health, the monster
// spell targets and the effect animations.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "actors/ActorFrames.h"
#include "actors/MagicEff.h"
#include "actors/NpcActor.h"
#include "core/ClMainItems.h"
#include "core/ClMainWorld.h"
#include "dialogs/FState.h"
#include "dialogs/market/ChestWindow.h"
#include "platform/sys/Clock.h"
#include "support/DialogFormScope.h"
#include "support/TestActorIds.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

using namespace vq;
using test::MsgFields;

namespace {

using vq::test::kPlayer;
using vq::test::kMonster;
constexpr int32_t kHuman = 3;
constexpr int32_t kNpc = 4;
constexpr int32_t kUnknown = 9;

class CreatureMessagesTest : public test::MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        form_ = &MakeForm({}, 0);
        Decode(test::Payload({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
        Decode(test::Payload({10, kMonster, 12, 10, 2}, test::Record({20, 0, 0, 0, 0})));
        Decode(test::Payload({10, kHuman, 14, 10, 2}, test::Record({0, 0, 0, 0, 0})));
        ASSERT_NE(Actors.PlayerActor, nullptr);
        for (int32_t id : {kPlayer, kMonster, kHuman}) Queued(id);
    }

    void Decode(const std::string& payload) { form_->DecodePacket(payload); }
    TActor* Find(int32_t id) { return form_->PlayScene().FindActorById(id); }

    // The idents waiting in a creature's queue, taken out.
    std::vector<int32_t> Queued(int32_t id) {
        std::vector<int32_t> idents;
        TActor* actor = Find(id);
        if (!actor) return idents;
        for (TChrMsg msg; actor->TakeQueuedMsg(msg);) idents.push_back(msg.Ident);
        return idents;
    }
    TChrMsg Take(int32_t id) {
        TChrMsg msg;
        EXPECT_TRUE(Find(id)->TakeQueuedMsg(msg));
        return msg;
    }

    std::vector<std::string> LoggedIdents() {
        std::vector<std::string> idents;
        for (const std::string& line : LogLines()) {
            if (line.rfind("Ident: ", 0) == 0) idents.push_back(line.substr(7));
        }
        return idents;
    }

    TfrmMain* form_ = nullptr;
};

}  // namespace

TEST_F(CreatureMessagesTest, OwnAndOtherKnownAndUnknownCreatures) {
    struct Case {
        uint16_t ident;
        int32_t id;
        std::vector<int32_t> queued;  // on that creature
    };
    const std::vector<int32_t> none;
    const Case cases[] = {
        {11, kPlayer, none},       {11, kMonster, {11}},      {6, kPlayer, {6}},          {13, kPlayer, none},
        {14, kPlayer, none},       {14, kMonster, {14}},      {20094, kPlayer, {14}},     {20096, kMonster, {20096}},
        {637, kMonster, {12}},     {12, kPlayer, none},       {57, kMonster, {57}},       {20064, kMonster, {20064}},
        {14, kUnknown, none},      {23, kPlayer, {23}},       {20018, kMonster, {20018}}, {20110, kMonster, {20110}},
        {800, kMonster, {800}},    {800, kPlayer, none},      {27, kMonster, {27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " on " << c.id);
        Decode(test::Payload({c.ident, c.id, 12, 10, 2}, test::Record({20, 0, 0, 0, 0})));
        EXPECT_EQ(Queued(c.id), c.queued);
        EXPECT_EQ(Find(kUnknown), nullptr);
    }
    // A death of a creature not in view is passed on as one shown at its last frame.
    Decode(test::Payload({34, 7, 20, 20, 0}, test::Record({20, 0, 0, 0, 0})));
    EXPECT_EQ(Queued(7), std::vector<int32_t>{32});
    // The creature leaves the view; the player never does.
    Decode(test::Payload({30, kMonster, 12, 10}));
    Decode(test::Payload({803, kPlayer, 10, 10}));
    EXPECT_EQ(Find(kMonster), nullptr);
    EXPECT_NE(Find(kPlayer), nullptr);
    EXPECT_TRUE(LoggedIdents().empty());
}

TEST_F(CreatureMessagesTest, DigMarksOnlyWithABody) {
    Decode(test::Payload({15, kMonster, 12, 10, 2}));
    EXPECT_EQ(Find(kMonster)->DigFlag, 0);
    Decode(test::Payload({15, kMonster, 12, 10, 2}, "x"));
    EXPECT_EQ(Find(kMonster)->DigFlag, 1);
    EXPECT_EQ(Queued(kMonster), (std::vector<int32_t>{15, 15}));
}

TEST_F(CreatureMessagesTest, NameUpdates) {
    const std::string record = test::Record({20, 0, 0, 0, 0});
    TActor& monster = *Find(kMonster);
    monster.UserName = "before";
    // A body of the record alone changes no name.
    Decode(test::Payload({10, kMonster, 12, 10, 2}, record));
    EXPECT_EQ(monster.UserName, "before");

    // "\x81\x5C" and "\x81\x7C" are whole characters whose second bytes look like "\" and "|".
    const std::string first = "A\x81\x5C" "B";
    const std::string second = "C\x81\x7C";
    struct Case {
        uint16_t ident;
        std::string name;
        uint16_t level;
        std::string userName;
        std::string rest;
        uint8_t color;
    };
    const Case cases[] = {
        {10, "12|" + first + "\\" + second + "/249", 12, first, second, 249},
        {10, first + "/7", 12, first, "", 7},
        {9, "5|" + first + "/3", 12, "5|" + first, "", 3},  // only message 10 carries a level
        {801, second + "\\x/300", 12, second, "x", 300 & 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decode(test::NamedPayload({c.ident, kMonster, 12, 10, 2}, record, c.name));
        EXPECT_EQ(monster.Abil.Level, c.level);
        EXPECT_EQ(monster.UserName, c.userName);
        EXPECT_EQ(monster.NameSuffix, c.rest);
        EXPECT_EQ(monster.NameColorIndex, c.color);
        EXPECT_EQ(monster.NameColor, form_->PaletteColorBGR(c.ident == 801 ? 300 : c.color));
    }

    // 42: every non-empty further line is kept.
    Decode(test::Payload({42, kMonster, 0x1F5}, "Name\\one\\\\" + second));
    EXPECT_EQ(monster.UserName, "Name");
    EXPECT_EQ(monster.NameSuffix, "one\\\\" + second);
    EXPECT_EQ(monster.ExtraNameLines, (std::vector<std::string>{"one", second}));
    EXPECT_EQ(monster.NameColorIndex, 0xF5);

    Decode(test::Payload({20141, kMonster}));
    Decode(test::Payload({20141, kMonster}));
    EXPECT_EQ(monster.UserName, GbkText(u8"(可探索)\\") + "Name") << "the mark is given once";
}

TEST_F(CreatureMessagesTest, HealthChangesAndTheirNumbers) {
    TActor& monster = *Find(kMonster);
    Actors.PlayerActor->Option.ShowBlood = 1;
    struct Case {
        uint16_t ident;
        int32_t hpBefore;
        int32_t param;
        bool shown;
        int32_t change;
    };
    const Case cases[] = {
        {1103, 0, 40, false, 0}, {1103, 50, 50, true, 0}, {1103, 50, 20, true, -30},
        {53, 50, 50, false, 0},  {53, 50, 70, true, 20},  {31, 0, 70, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " " << c.hpBefore << " " << c.param);
        monster.Abil.HP = c.hpBefore;
        monster.HpChangeShown = false;
        monster.HpChange = 99;
        Decode(test::Payload({c.ident, kMonster, c.param, 100, 300}, test::Record({0, 0, 0, 0})));
        EXPECT_EQ(monster.Abil.HP, c.param);
        EXPECT_EQ(monster.HpChangeShown, c.shown);
        if (c.shown) {
            EXPECT_EQ(monster.HpChange, c.change);
        }
    }
    EXPECT_TRUE(monster.FlashOn);

    // Without the option the number is not shown.
    Actors.PlayerActor->Option.ShowBlood = 0;
    monster.HpChangeShown = false;
    Decode(test::Payload({53, kMonster, 10, 5, 100}));
    EXPECT_FALSE(monster.HpChangeShown);
    EXPECT_EQ(monster.Abil.MP, 5);
    EXPECT_EQ(monster.Abil.MaxHP, 100);

    // The struck message replaces the queued struck messages; the attacker travels as its x.
    Queued(kMonster);
    Decode(test::Payload({31, kMonster, 60, 90, 3}, test::Record({20, 0, 77, 42})));
    Decode(test::Payload({31, kMonster, 50, 90, 3}, test::Record({20, 0, 78, 43})));
    const TChrMsg struck = Take(kMonster);
    EXPECT_EQ(struck.Ident, 31);
    EXPECT_EQ(struck.X, 43);
    EXPECT_EQ(struck.Sound, 78);
    EXPECT_EQ(Queued(kMonster), std::vector<int32_t>{}) << "one struck message waits";
    EXPECT_EQ(monster.Abil.MaxHP, 90);

    Decode(test::Payload({1100, kMonster, 7, 8}));
    EXPECT_TRUE(monster.StateBit0);
    EXPECT_EQ(monster.Abil.HP, 7);
    Decode(test::Payload({1101, kMonster}));
    EXPECT_FALSE(monster.StateBit0);
}

TEST_F(CreatureMessagesTest, SpellTargetsAreCollectedAndFiredLastFirst) {
    TActor& monster = *Find(kMonster);
    // Targets of kind 1 at three cells; the human stands on the second.
    for (int i = 0; i < 3; ++i) {
        Decode(test::PlainPayload({6024, kMonster, 13 + i, 10, 0x0100}, std::to_string(100 + i)));
    }
    ASSERT_EQ(monster.PendingSpells.size(), 3u);
    EXPECT_EQ(monster.PendingSpells[1].TargetId, kHuman);
    EXPECT_EQ(monster.PendingSpells[2].EffectNum, 102);

    // Kind 10 queues one 6024 per target, last target first, then the 6023 itself.
    Decode(test::PlainPayload({6023, kMonster, 12, 20, 0x0A05}, "0"));
    EXPECT_TRUE(monster.PendingSpells.empty());
    EXPECT_EQ(monster.AttackVariant, 0x0A05);
    std::vector<int32_t> effects;
    for (int i = 0; i < 3; ++i) {
        TChrMsg msg = Take(kMonster);
        EXPECT_EQ(msg.Ident, 6024);
        EXPECT_EQ(msg.Dir, 1);
        ASSERT_NE(msg.Spell, nullptr);
        effects.push_back(msg.Spell->EffectNum);
    }
    EXPECT_EQ(effects, (std::vector<int32_t>{102, 101, 100}));
    EXPECT_EQ(Take(kMonster).Ident, 6023);
    EXPECT_EQ(monster.Dir, 4) << "turned toward the target cell below";

    // Another kind adds a target; kind 11 drops them all.
    Decode(test::PlainPayload({6023, kMonster, 12, 20, 0x0300}, "5"));
    EXPECT_EQ(monster.PendingSpells.size(), 1u);
    Decode(test::PlainPayload({6023, kMonster, 12, 20, 0x0B00}, "0"));
    EXPECT_TRUE(monster.PendingSpells.empty());

    // The list is bounded: a flood of targets keeps at most the creature's limit.
    for (int i = 0; i < 100; ++i) Decode(test::PlainPayload({6024, kMonster, 13, 10, 0x0100}, "1"));
    EXPECT_EQ(monster.PendingSpells.size(), TActor::kMaxPendingSpells);
}

TEST_F(CreatureMessagesTest, ASpellCarriesItsMagicAndLevel) {
    Decode(test::PlainPayload({17, kMonster, 12, 20, 33}, std::to_string((7 << 16) | 45)));
    TChrMsg spell = Take(kMonster);
    EXPECT_EQ(spell.Ident, 17);
    EXPECT_EQ(spell.Dir, 4);
    ASSERT_NE(spell.Spell, nullptr);
    EXPECT_EQ(spell.Spell->MagicId, 45);
    EXPECT_EQ(spell.Spell->Level, 7);
    EXPECT_EQ(spell.Spell->EffectNum, 33);

    Actors.MagicTargetActor = Find(kHuman);
    Decode(test::Payload({638, kMonster, 30, 31, 0x0502}, test::Record({kHuman})));
    const TChrMsg fire = Take(kMonster);
    EXPECT_EQ(fire.Ident, 638);
    EXPECT_EQ(fire.X, kHuman);
    EXPECT_EQ(fire.Y, 2);
    EXPECT_EQ(fire.Dir, 5);
    EXPECT_EQ(fire.Feature, 30);
    EXPECT_EQ(Actors.MagicTargetActor, nullptr);
}

TEST_F(CreatureMessagesTest, ValuesMarkersAurasAndEffects) {
    TActor& monster = *Find(kMonster);
    TActor& human = *Find(kHuman);
    Decode(test::Payload({22, kMonster, 1, 2, 3}, std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8)));
    EXPECT_EQ(monster.AttackTargetX, 1);
    EXPECT_EQ(monster.AttackTargetY, 2);
    EXPECT_EQ(monster.AttackTargetId, 3 + 4 * 65536);
    Decode(test::Payload({23, kMonster, 1, 2, 3}, test::Record({5, 6, 7, 8})));
    EXPECT_EQ(std::make_tuple(monster.AttackTargetX, monster.AttackTargetY, monster.AttackTargetId), std::make_tuple(5, 6, 7));
    EXPECT_EQ(monster.AttackExtra, 8);
    Decode(test::Payload({20, 8, 30, 30, 1}, test::Record({20, 0, 55, 0})));
    ASSERT_NE(Find(8), nullptr) << "20 makes the creature it names";
    EXPECT_EQ(Find(8)->SpecialExtra, 55);

    Decode(test::PlainPayload({6025, kMonster}, "17"));
    EXPECT_TRUE(monster.MarkerOn);
    EXPECT_EQ(monster.MarkerValue, 17);
    Decode(test::PlainPayload({6025, kMonster}, "0"));
    EXPECT_FALSE(monster.MarkerOn);

    // Only a human carries an aura.
    Decode(test::Payload({6028, kMonster, 4, 5, 1}));
    EXPECT_FALSE(monster.AuraOn);
    Decode(test::Payload({6028, kHuman, 4, 5, 1}));
    EXPECT_TRUE(human.AuraOn);
    EXPECT_EQ(human.AuraX, 4);
    Decode(test::Payload({6028, kHuman, 4, 5, 10}));
    EXPECT_FALSE(human.AuraOn);
    // An NPC shows it as its head mark.
    Decode(test::Payload({10, kNpc, 16, 10, 2}, test::Record({50, 0, 0, 0, 0})));
    auto* npc = dynamic_cast<TNpcActor*>(Find(kNpc));
    ASSERT_NE(npc, nullptr);
    Decode(test::Payload({6028, kNpc, 40, 3, 1}));
    EXPECT_TRUE(npc->MarkOn);
    EXPECT_EQ(npc->MarkStart, 40);
    EXPECT_EQ(npc->MarkCount, 3);
    EXPECT_FALSE(npc->AuraOn);
    Decode(test::Payload({6028, kNpc, 40, 3, 10}));
    EXPECT_FALSE(npc->MarkOn);

    Decode(test::Payload({6029, kMonster, 12, 0, 300}));
    EXPECT_TRUE(monster.LoopFx.Active);
    EXPECT_EQ(monster.LoopFx.Start, 300);
    EXPECT_EQ(monster.LoopFx.Count, 12);

    Decode(test::Payload({1104, kMonster, 0x0002, 0x0001}, test::Record({33, 44})));
    EXPECT_EQ(monster.TransformId, 0x10002);
    EXPECT_EQ(monster.TransformFeature, 33);
    EXPECT_EQ(World.TransformingIds, std::vector<int32_t>{0x10002});

    Decode(test::Payload({654, kMonster, 3}));
    EXPECT_EQ(monster.LightLevel, 3);
    Decode(test::Payload({20172, kMonster, 40, 41, 2, 5}));
    EXPECT_EQ(monster.CellX, 40);
    EXPECT_EQ(monster.Dir, 5);

    // 6027 with a library above 100: library 51, first image P + direction x T.
    const size_t before = form_->PlayScene().MagicEffects.size();
    monster.Dir = 2;
    Decode(test::Payload({6027, kMonster, 930, 6, 151}));
    ASSERT_EQ(form_->PlayScene().MagicEffects.size(), before + 1);
    EXPECT_EQ(form_->PlayScene().MagicEffects.back()->StartImage, 930 + 2 * 6);
    Decode(test::Payload({814, kMonster}));
    EXPECT_EQ(form_->PlayScene().MagicEffects.size(), before + 2);
    EXPECT_TRUE(LoggedIdents().empty());
}

TEST_F(CreatureMessagesTest, HumanEffectsFollowTheirTable) {
    TActor& human = *Find(kHuman);
    human.Dir = 3;
    form_->WorldArea().SetHumanEffect(human, 18);
    EXPECT_EQ(human.LoopFx.Start, 1920 + 10 * 3);
    EXPECT_EQ(human.LoopFx.Count, 5);
    form_->WorldArea().SetHumanEffect(human, 5);
    EXPECT_EQ(human.LoopFxKind, 18) << "kind 18 runs on";
    human.LoopFx.Active = false;
    form_->WorldArea().SetHumanEffect(human, 2);
    EXPECT_TRUE(human.LoopFx.AtCell);
    EXPECT_EQ(human.LoopFx.CellX, human.CellX);
    EXPECT_EQ(human.LoopFx.FrameTime, 150);
    const TLoopFx before = human.LoopFx;
    form_->WorldArea().SetHumanEffect(human, 21);
    EXPECT_EQ(human.LoopFxKind, 21);
    EXPECT_FALSE(human.LoopFx.AtCell);
    EXPECT_EQ(human.LoopFx.Start, before.Start);
}

TEST_F(CreatureMessagesTest, TheOwnHitsTakenAndTheInputFreeze) {
    TActor& player = *Actors.PlayerActor;
    auto struck = [&](int32_t id) { Decode(test::Payload({31, id, 60, 90, 3}, test::Record({0, 0, 0, 0}))); };
    // A hit taken counts toward the player's recent fighting only under the name colour 249.
    clock_.Advance(10);
    struck(kPlayer);
    EXPECT_FALSE(Input.LastStruckTick.Marked());
    player.NameColorIndex = 249;
    struck(kMonster);
    EXPECT_FALSE(Input.LastStruckTick.Marked()) << "another creature's hit";
    struck(kPlayer);
    EXPECT_EQ(Input.LastStruckTick.Since(sys::TickMs()), 0u);

    Decode(test::Payload({6071}));
    EXPECT_TRUE(player.InputFrozen);
    EXPECT_TRUE(LoggedIdents().empty());
    // The next player creature takes input again.
    Decode(test::Payload({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
    EXPECT_FALSE(Actors.PlayerActor->InputFrozen);
}

// The player's reappearance (a teleport: 801, 807) and its show message (27) answer no request: a use
// waiting meanwhile keeps its record, so no second use goes out, and its own answer settles its item:
// the acceptance spends it (also where a bag list showed it meanwhile), the refusal gives it back once.
TEST_F(CreatureMessagesTest, ThePlayersReappearanceLeavesAWaitingItemUseToItsAnswer) {
    for (const uint16_t ident : {801, 807, 27}) {
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(std::to_string(ident) + (accepted ? ", accepted" : ", refused"));
            for (int32_t serial : {1, 2}) {
                TClientItem& item = ItemTables.BagSlots[size_t(5 + serial)];
                item.Std.SetName("scroll");
                item.SetSerial(serial);
            }
            clock_.Advance(1000);
            form_->ItemsArea().UseBagItem(6);
            ASSERT_EQ(ItemWaits.ItemInUse.Item.Serial(), 1);
            ItemTables.BagSlots[20] = ItemWaits.ItemInUse.Item;  // listed again by a bag list
            Decode(test::Payload({ident, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
            EXPECT_EQ(ItemWaits.ItemInUse.Item.Serial(), 1) << "the use still waits";
            clock_.Advance(400);
            form_->ItemsArea().UseBagItem(7);
            EXPECT_EQ(ItemTables.BagSlots[7].Serial(), 2) << "no second use meanwhile";

            Decode(test::Payload({accepted ? uint16_t(635) : uint16_t(636)}));
            EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
            EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty()) << "shown at most once, where the list put it";
            EXPECT_EQ(ItemTables.BagSlots[20].IsEmpty(), accepted);
            clock_.Advance(400);
            form_->ItemsArea().UseBagItem(7);
            EXPECT_EQ(ItemWaits.ItemInUse.Item.Serial(), 2) << "the answer ended the wait";
            ItemWaits.ItemInUse = TMovingItem{};
            ItemTables.BagSlots = {};
        }
    }
}

// A chest is no use waiting for an answer: the chest window holds it through the player's reappearance,
// and closing the closed chest, or the server ending the wheel, puts it back into its bag slot.
TEST_F(CreatureMessagesTest, TheChestWindowKeepsItsChestThroughThePlayersReappearance) {
    test::DialogFormScope dialogs;
    TChestWindow& chest = dialogs.dlg.Chest();
    const auto openChest = [&] {
        TClientItem item;
        item.Std.SetName("chest");
        item.Std.SetKind(kChestKind);
        item.SetSerial(900);
        ItemTables.CarriedItem = {12, item};
        ItemTables.CarriedItemActive = true;
        clock_.Advance(400);
        form_->ItemsArea().UseBagItem(-1);
        ASSERT_TRUE(dialogs.dlg.DBoxs->Visible);
    };
    for (const uint16_t ident : {801, 807, 27}) {
        SCOPED_TRACE(ident);
        openChest();
        Decode(test::Payload({ident, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
        chest.DBoxsClick();
        EXPECT_FALSE(dialogs.dlg.DBoxs->Visible);
        EXPECT_EQ(ItemTables.BagSlots[12].Serial(), 900) << "closed, the chest goes back";
        ItemTables.BagSlots[12] = TClientItem{};

        openChest();
        Decode(test::Payload({20048}));
        Decode(test::Payload({ident, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
        Decode(test::Payload({20050}));
        EXPECT_EQ(ItemTables.BagSlots[12].Serial(), 900) << "the wheel ended, the chest goes back";
        ItemTables.BagSlots[12] = TClientItem{};
    }
}

namespace {

// The creature messages played on: the creature stepped as the play screen steps it.
class CreatureMessagesPlayTest : public CreatureMessagesTest {
protected:
    // One step a millisecond: the next message once idle, then the move step or the creature's own step.
    void Play(TActor& a, uint32_t ms) {
        for (uint32_t i = 0; i < ms; ++i) {
            clock_.Advance(1);
            if (a.Action == 0) a.HandleQueuedMsgs();
            if (!a.MoveStep(0)) a.Run();
        }
    }
    // The effects the creature made, flying or placed.
    std::vector<TMagicEff*> EffectsOf(const TActor& caster) {
        std::vector<TMagicEff*> made;
        for (auto* list : {&form_->PlayScene().FlyingEffects, &form_->PlayScene().MagicEffects}) {
            for (const auto& e : *list) {
                if (e && e->Caster == &caster) made.push_back(e.get());
            }
        }
        return made;
    }
    std::pair<int32_t, int32_t> Screen(int32_t cx, int32_t cy) {
        int32_t x = 0, y = 0;
        form_->PlayScene().CellToScreen(cx, cy, x, y);
        return {x, y};
    }
};

}  // namespace

TEST_F(CreatureMessagesPlayTest, MonsterAttacksAimAtTheCellAndCreatureTheirMessageSends) {
    // The human stands at (14, 10); every attack aims at cell (15, 12) and names the human.
    struct Case {
        uint16_t ident;
        int32_t race;
        std::string body;
        bool homes;  // the effect follows the creature (a spell placed on the cell does not)
    };
    const std::string shot("\x0F\x00\x0C\x00\x03\x00\x00\x00", 8);
    const Case cases[] = {
        {22, 45, shot, true},                                   // an archer's arrow
        {22, 63, shot, true},                                   // the skeleton king's fire ball
        {23, 71, test::Record({15, 12, kHuman, 0}), true},      // a guard's spell
        {20018, 92, test::Record({15, 12, kHuman, 0}), false},  // a spider's spell
    };
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " of race " << c.race);
        ++id;
        Decode(test::Payload({10, id, 12, 12, 2}, test::Record({c.race, 0, 0, 0, 0})));
        TActor& monster = *Find(id);
        Play(monster, 1000);
        Decode(test::Payload({c.ident, id, 12, 12, 2}, c.body));
        Play(monster, 3000);
        const std::vector<TMagicEff*> made = EffectsOf(monster);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Target, c.homes ? Find(kHuman) : nullptr);
        EXPECT_EQ(std::make_pair(made[0]->TargetX, made[0]->TargetY), Screen(15, 12));
    }
}

TEST_F(CreatureMessagesPlayTest, AnotherHumansSlideFacesTheDirectionItsMessageGives) {
    const TActionFrames& walk = HumanActionTable[HumWalk];
    // The human in view at (14, 10), and one the message brings into view.
    for (int32_t id : {kHuman, 40}) {
        SCOPED_TRACE(id);
        if (TActor* known = Find(id)) Play(*known, 1000);
        // Three cells down and to the right: the destination, direction 3 and, in the session field, the steps.
        Decode(test::Payload({6012, id, 17, 13, 3, 3}, test::Record({0, 0, 0, 0})));
        ASSERT_NE(Find(id), nullptr);
        TActor& human = *Find(id);
        // Where the body is drawn, in map pixels: from the origin cell, only right and down.
        auto drawnAt = [&] {
            return std::make_pair(human.DisplayX * 48 + human.ShiftX, human.DisplayY * 32 + human.ShiftY);
        };
        std::pair<int32_t, int32_t> last{14 * 48, 10 * 32};
        int steps = 0;
        for (int ms = 0; ms < 3000 && (steps == 0 || human.Action == 6012); ++ms) {
            Play(human, 1);
            if (human.Action != 6012) continue;
            ++steps;
            ASSERT_EQ(human.Dir, 3);
            EXPECT_EQ(human.StartFrame, walk.First(3)) << "the body's frames face the slide";
            const auto now = drawnAt();
            EXPECT_GT(now.first, last.first);
            EXPECT_GT(now.second, last.second);
            last = now;
        }
        EXPECT_GT(steps, 0) << "the slide was played";
        EXPECT_EQ(human.Action, 0);
        EXPECT_EQ(drawnAt(), std::make_pair(17 * 48, 13 * 32));
    }
}
