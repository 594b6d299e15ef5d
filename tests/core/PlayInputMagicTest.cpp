// Casting: (magic, MP, target, state) -> the spell request at once, after the predicted action's frame,
// or nothing; the magic hot keys; the automatic poison and amulet supply.
#include <functional>

#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/state/StateWindow.h"
#include "support/DialogFormScope.h"
#include "platform/window/VirtualKey.h"
#include "world/MShareDeal.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareMagic.h"

using namespace vq;
using window::MouseButton;

namespace {

using test::X;
using test::Y;

struct MagicSpec {
    char key;
    uint16_t id;
    bool needsTarget;
    uint16_t cost;
    uint8_t extraCost = 0;
    uint32_t delay = 0;
};

TClientMagic MakeMagic(const MagicSpec& m) {
    std::array<uint8_t, TClientMagic::kSize> b{};
    b[0] = static_cast<uint8_t>(m.key);
    b[1] = 1;
    b[8] = static_cast<uint8_t>(m.id);
    b[9] = static_cast<uint8_t>(m.id >> 8);
    b[23] = m.needsTarget ? 1 : 0;
    b[24] = 7;
    b[26] = static_cast<uint8_t>(m.cost);
    b[27] = static_cast<uint8_t>(m.cost >> 8);
    for (int i = 0; i < 4; ++i) b[56 + i] = static_cast<uint8_t>(m.delay >> (8 * i));
    b[60] = m.extraCost;
    return TClientMagic::FromBytes(b);
}

TClientItem Supply(const char8_t* name, int32_t serial) {
    TClientItem item;
    item.Std.SetName(GbkText(name));
    item.Std.SetKind(25);
    item.SetSerial(serial);
    return item;
}

class PlayInputMagicTest : public test::PlayInputFixture {
protected:
    const TClientMagic& Learn(const MagicSpec& m) {
        MagicLists.MagicList.push_back(MakeMagic(m));
        return MagicLists.MagicList.back();
    }
    bool SystemLineShown(const char8_t* text) {
        for (const auto& line : Form().DrawScreen().SystemLines) {
            if (line.Text == GbkText(text)) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(PlayInputMagicTest, CastingTable) {
    enum class State { Idle, SpellJustCast, FireHitJustCame, ActionsForbidden };
    struct Case {
        const char* name;
        MagicSpec magic;
        int32_t mp;
        bool monsterFocused;
        State state;
        int32_t sentAtOnce;   // 1: request 3017 before any frame
        int32_t sentByFrame;  // 1: request 3017 from the predicted action
        bool noMpLine;
        bool stamped;  // the magic's last-cast tick
    };
    const Case cases[] = {
        {"self magic goes out at once", {'1', 31, false, 10}, 50, false, State::Idle, 1, 0, false, true},
        {"self magic within the spell interval", {'1', 31, false, 10}, 50, false, State::SpellJustCast, 0, 0, false,
         true},
        {"magic 26 soon after a fire hit", {'1', 26, false, 10}, 50, false, State::FireHitJustCame, 0, 0, false, true},
        {"target magic is predicted", {'1', 1, true, 10}, 50, true, State::Idle, 0, 1, false, true},
        {"target magic at the mouse cell", {'1', 1, true, 10}, 50, false, State::Idle, 0, 1, false, true},
        {"too little MP", {'1', 1, true, 10, 5}, 14, true, State::Idle, 0, 0, true, false},
        {"magic 69 even with too little MP", {'1', 69, true, 10}, 0, true, State::Idle, 1, 0, false, true},
        {"passive magic sends nothing", {'1', 3, false, 0}, 50, false, State::Idle, 0, 0, false, true},
        {"actions forbidden", {'1', 1, true, 10}, 50, true, State::ActionsForbidden, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagicLists.Reset();
        Guards.Reset();
        HitFlags.Reset();
        Form().DrawScreen().SystemLines.clear();
        Scene().ClearOtherActors();
        Actors.FocusedActor = nullptr;
        Form().ActionWaiting = 0;
        player_->State = 0;
        clock_.Advance(20000);
        const TClientMagic& magic = Learn(c.magic);
        player_->Abil.MP = c.mp;
        TActor* monster = c.monsterFocused ? &Add(20, X + 3, Y + 1, 95, "deer") : nullptr;
        Actors.FocusedActor = monster;
        switch (c.state) {
            case State::SpellJustCast: Guards.LastSpellTick.Mark(sys::TickMs() - 900); break;
            case State::FireHitJustCame: HitFlags.FireHitTick.Mark(sys::TickMs() - 9999); break;
            case State::ActionsForbidden: player_->State = 1 << 26; break;
            case State::Idle: break;
        }
        int mx = 0, my = 0;
        PointOf(X - 2, Y + 2, mx, my);
        form_->sent.clear();
        PlayerInput().CastMagic(mx, my, &magic);
        const std::vector<test::EncodedRequest> atOnce = Requests();
        Frame();
        Frame();
        const std::vector<test::EncodedRequest> all = Requests();
        EXPECT_EQ(static_cast<int32_t>(atOnce.size()), c.sentAtOnce);
        EXPECT_EQ(static_cast<int32_t>(all.size() - atOnce.size()), c.sentByFrame);
        EXPECT_EQ(SystemLineShown(u8"魔法值不够！！！"), c.noMpLine);
        EXPECT_EQ(MagicLists.MagicList[0].LastCast().Since(sys::TickMs()) == 0, c.stamped);
        if (all.empty()) continue;
        const tools::GateHeader& h = all[0].header;
        EXPECT_EQ(h.ident, 3017);
        EXPECT_EQ(h.tag, c.magic.id);
        if (c.sentAtOnce) {
            EXPECT_EQ(h.recog, player_->Dir) << "the player's direction, no cell";
            EXPECT_EQ(h.param, 0);
        } else if (monster) {
            EXPECT_EQ(h.recog, ((Y + 1) << 16) | (X + 3));
            EXPECT_EQ(h.param, static_cast<int32_t>(monster->RecogId & 0xFFFF));
            EXPECT_EQ(h.series, static_cast<int32_t>(monster->RecogId >> 16));
        } else {
            EXPECT_EQ(h.recog, ((Y + 2) << 16) | (X - 2));
            EXPECT_EQ(h.param, 0);
        }
    }
}

TEST_F(PlayInputMagicTest, HotKeysWaitForTheNextFrame) {
    Learn({'1', 31, false, 1});
    Learn({'G', 32, false, 1});
    clock_.Advance(5000);
    Key(window::kVkF1);
    EXPECT_EQ(PlayerInput().PendingMagicKey, window::kVkF1);
    EXPECT_TRUE(Requests().empty());
    Frame();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].header.tag, 31);
    EXPECT_EQ(PlayerInput().PendingMagicKey, 0);

    // Within a second of the last spell the key is not taken.
    form_->sent.clear();
    Key(window::kVkF1);
    EXPECT_EQ(PlayerInput().PendingMagicKey, 0);

    // Ctrl+F3 needs the magic of "3", stores key 14 and casts the magic of "G".
    clock_.Advance(2000);
    Key(window::kVkF1 + 2, window::kCtrl);
    EXPECT_EQ(PlayerInput().PendingMagicKey, 0) << "no magic has the key 3";
    Learn({'3', 33, false, 1});
    Key(window::kVkF1 + 2, window::kCtrl);
    EXPECT_EQ(PlayerInput().PendingMagicKey, 14);
    Frame();
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].header.tag, 32);

    // A key outside the magic keys casts nothing and stays.
    PlayerInput().PendingMagicKey = 30;
    Frame();
    EXPECT_EQ(PlayerInput().PendingMagicKey, 30);
}

// A magic never cast is ready at any tick of the counter, also just after it wraps; once cast it waits
// its delay across the boundaries.
TEST_F(PlayInputMagicTest, AMagicKeyWaitsForTheDelayAtEveryTickOfTheCounter) {
    for (uint32_t start : {1000u, 0u, 5u, 0x7FFFFFF0u, 0x80000010u, 0xFFFFFF00u}) {
        SCOPED_TRACE(start);
        MagicLists.MagicList.clear();
        Guards.LastSpellTick.Clear();
        clock_.Set(start);
        Learn({'1', 31, false, 1, 0, 3000});
        Key(window::kVkF1);
        EXPECT_EQ(PlayerInput().PendingMagicKey, window::kVkF1) << "never cast";
        Frame();
        PlayerInput().PendingMagicKey = 0;
        clock_.Advance(2000);
        Key(window::kVkF1);
        EXPECT_EQ(PlayerInput().PendingMagicKey, 0) << "within its delay";
        clock_.Advance(2200);  // 900 base + 3000 delay + 200
        Key(window::kVkF1);
        EXPECT_EQ(PlayerInput().PendingMagicKey, window::kVkF1) << "after its delay";
        PlayerInput().PendingMagicKey = 0;
    }
}

TEST_F(PlayInputMagicTest, SupplyStepsKeepTheTakenOffItem) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    // The take-off and the put-on wait each in a record of its own, answered in order: an accepted
    // take-off puts the old item into the bag, a refused one leaves it on; the put-on waits for its own
    // answer either way.
    const struct {
        uint16_t takeOffAnswer;
        bool inBag;
    } cases[] = {{619, true}, {620, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takeOffAnswer);
        ItemTables.EquipSlots = {};
        ItemTables.BagSlots = {};
        ItemTables.EquipSlots[5] = Supply(u8"符咒", 501);
        ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
        form_->sent.clear();
        PlayerInput().EnsureSpellSupply(amulet);
        EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{1004, 1003}));
        EXPECT_TRUE(ItemTables.EquipSlots[5].IsEmpty());
        EXPECT_EQ(ItemWaits.SupplyTakeOff.Item.Serial(), 501) << "the take-off waits for its answer";
        EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 610);
        EXPECT_EQ(ItemWaits.PendingEquipItem.Index, 9);
        const auto inBag = [] {
            int seen = 0;
            for (const TClientItem& item : ItemTables.BagSlots) seen += item.Serial() == 501;
            return seen;
        };
        EXPECT_EQ(inBag(), 0) << "the server holds it on until the answer";

        // Nothing more while a put-on waits.
        PlayerInput().EnsureSpellSupply(amulet);
        EXPECT_TRUE(TakeIdents().empty());

        Form().DecodePacket(test::Payload({c.takeOffAnswer, 0}));
        EXPECT_TRUE(ItemWaits.SupplyTakeOff.Item.IsEmpty());
        EXPECT_EQ(inBag(), c.inBag ? 1 : 0);
        EXPECT_EQ(ItemTables.EquipSlots[5].Serial() == 501, !c.inBag);
        EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 610);
        Form().DecodePacket(test::Payload({615, 0}));
        EXPECT_EQ(ItemTables.EquipSlots[9].Serial(), 610);
        EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty());
    }
}

// The bag filled up while the spell's take-off and put-on waited (the put-on's slot taken by a new
// item), and the mouse holds another item: the accepted take-off (619) and the refused put-on (616)
// each keep their item in the bag, seen once.
TEST_F(PlayInputMagicTest, AFullBagLosesNeitherTheTakenOffNorTheRefusedAmulet) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    ItemTables.EquipSlots = {};
    ItemTables.EquipSlots[5] = Supply(u8"符咒", 501);
    for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Supply(u8"石", 1000 + int32_t(i));
    ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
    form_->sent.clear();
    PlayerInput().EnsureSpellSupply(amulet);
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{1004, 1003}));
    ItemTables.BagSlots[10] = Supply(u8"石", 1010);
    ItemTables.CarriedItem = {-2, Supply(u8"剑", 700)};
    ItemTables.CarriedItemActive = true;
    const auto seen = [](int32_t serial) {
        int count = 0;
        for (const TClientItem& s : ItemTables.BagSlots) count += !s.IsEmpty() && s.Serial() == serial;
        for (const TClientItem& s : ItemTables.BagBeyondSlots) count += s.Serial() == serial;
        for (const TClientItem& s : ItemTables.EquipSlots) count += !s.IsEmpty() && s.Serial() == serial;
        count += ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial;
        return count;
    };
    Form().DecodePacket(test::Payload({619, 0}));
    EXPECT_EQ(seen(501), 1);
    Form().DecodePacket(test::Payload({616, 0}));
    EXPECT_EQ(seen(610), 1);
    EXPECT_EQ(seen(700), 1);
    ItemTables.CarriedItemActive = false;
    ItemTables.BagBeyondSlots.clear();
}

// The worn amulet taken off onto the mouse, a spell puts the bag's amulet on (1003, then 615): the old
// one given back by either button, on the play area, the state window or another slot, finds the new
// one in its slot and goes into the bag; each is seen once.
TEST_F(PlayInputMagicTest, AnAmuletGivenBackAfterTheSpellsPutOnGoesIntoTheBag) {
    test::DialogFormScope dialogs;
    TFrmDlg& dlg = dialogs.dlg;
    int mx = 0, my = 0;
    PointOf(X - 2, Y + 2, mx, my);
    const struct {
        const char* what;
        std::function<void()> click;
    } clicks[] = {
        {"a left click on the play area",
         [&] { PlayerInput().FormMouseDown(MouseButton::Left, window::kLeftButton, mx, my); }},
        {"a right click on the play area",
         [&] { PlayerInput().FormMouseDown(MouseButton::Right, window::kRightButton, mx, my); }},
        {"a click on the state window", [&] { dlg.DStateWin->OnClick(dlg.DStateWin, 0, 0); }},
        {"a click on another slot", [&] { dlg.DSWBoots->OnClick(dlg.DSWBoots, 0, 0); }},
    };
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots = {};
        ItemTables.EquipSlots = {};
        ItemTables.EquipSlots[9] = Supply(u8"护身符", 900);
        ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
        dlg.DSWBujuk->OnClick(dlg.DSWBujuk, 0, 0);
        ASSERT_EQ(ItemTables.CarriedItem.Index, -10);
        clock_.Advance(5000);
        form_->sent.clear();
        PlayerInput().CastMagic(mx, my, &amulet);
        ASSERT_EQ(TakeIdents().front(), 1003);
        Form().DecodePacket(test::Payload({615, 0}));
        ASSERT_EQ(ItemTables.EquipSlots[9].Serial(), 610);

        c.click();
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.EquipSlots[9].Serial(), 610);
        int oldSeen = 0;
        for (const TClientItem& item : ItemTables.BagSlots) oldSeen += item.Serial() == 900 && !item.IsEmpty();
        EXPECT_EQ(oldSeen, 1);
        Frame();
    }
}

// The worn amulet on the mouse while the spell's put-on waits: a click on the bag sends no take-off over
// the put-on's record; the amulet stays on the mouse until the answer, which moved it into the bag on
// the server: it goes there, and cannot go back on the slot once the server takes the new one (709).
TEST_F(PlayInputMagicTest, AWornAmuletOnTheMouseWaitsForTheSpellsPutOn) {
    test::DialogFormScope dialogs;
    TFrmDlg& dlg = dialogs.dlg;
    int mx = 0, my = 0;
    PointOf(X - 2, Y + 2, mx, my);
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    ItemTables.EquipSlots[9] = Supply(u8"护身符", 900);
    ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
    dlg.DSWBujuk->OnClick(dlg.DSWBujuk, 0, 0);
    clock_.Advance(5000);
    PlayerInput().CastMagic(mx, my, &amulet);
    form_->sent.clear();

    dlg.ItemBag().DItemGridGridSelect(2, 0, 0);
    EXPECT_TRUE(TakeIdents().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 900);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 610) << "the put-on keeps its record";

    Form().DecodePacket(test::Payload({615, 0}));
    EXPECT_EQ(ItemTables.EquipSlots[9].Serial(), 610);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    int inBag = 0;
    for (const TClientItem& item : ItemTables.BagSlots) inBag += item.Serial() == 900 && !item.IsEmpty();
    EXPECT_EQ(inBag, 1);
    Form().DecodePacket(test::Payload({709}, GbkText(u8"护身符") + "/610"));
    dlg.DSWRingL->OnClick(dlg.DSWRingL, 0, 0);
    EXPECT_TRUE(ItemTables.EquipSlots[9].IsEmpty());
    EXPECT_TRUE(TakeIdents().empty());
}

// The spell's take-off (1004) and put-on (1003) wait when the server takes their items (709): the
// refusals that follow put the charm back in neither slot 5 nor the bag, nor the new amulet in the bag.
TEST_F(PlayInputMagicTest, TheSpellsRefusalsGiveNothingBackThatTheServerTook) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    ItemTables.EquipSlots = {};
    ItemTables.BagSlots = {};
    ItemTables.EquipSlots[5] = Supply(u8"符咒", 501);
    ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
    PlayerInput().EnsureSpellSupply(amulet);
    ASSERT_EQ(TakeIdents(), (std::vector<uint16_t>{1004, 1003}));
    Form().DecodePacket(test::Payload({709}, GbkText(u8"符咒") + "/501/" + GbkText(u8"护身符") + "/610"));
    Form().DecodePacket(test::Payload({620, 0}));
    Form().DecodePacket(test::Payload({616, 0}));
    EXPECT_TRUE(ItemTables.EquipSlots[5].IsEmpty());
    EXPECT_TRUE(ItemTables.EquipSlots[9].IsEmpty());
    EXPECT_TRUE(std::all_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                            [](const TClientItem& item) { return item.IsEmpty(); }));
}

// The server takes the amulet whose put-on waits (709): the put-on still waits for its answer, so a
// cast sends nothing until the refusal (616), and then puts the next amulet on.
TEST_F(PlayInputMagicTest, APutOnWhoseItemTheServerTookStillHoldsTheNextCast) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    ItemTables.EquipSlots = {};
    ItemTables.BagSlots = {};
    ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
    ItemTables.BagSlots[11] = Supply(u8"护身符", 611);
    PlayerInput().EnsureSpellSupply(amulet);
    ASSERT_EQ(TakeIdents(), (std::vector<uint16_t>{1003}));
    Form().DecodePacket(test::Payload({709}, GbkText(u8"护身符") + "/610"));
    PlayerInput().EnsureSpellSupply(amulet);
    EXPECT_TRUE(TakeIdents().empty()) << "one put-on record at a time";
    Form().DecodePacket(test::Payload({616, 0}));
    PlayerInput().EnsureSpellSupply(amulet);
    const std::vector<test::EncodedRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 611);
}

// An amulet a bag list shows while another request waits with it (laid in the own stall, offered on
// the deal or the consignment) is not put on: the next one is.
TEST_F(PlayInputMagicTest, TheSpellsPutOnPassesAnAmuletAnotherRequestWaitsWith) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    const struct {
        const char* how;
        TClientItem* waiting;
    } cases[] = {{"the own stall's offer", &Stall.PendingStallItem}, {"the deal's offer", &DealState.DealWaitItem},
                 {"the consignment's offer", &SellOff.SellOffWaitItem}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ItemWaits = {};
        ItemTables.EquipSlots = {};
        ItemTables.BagSlots = {};
        ItemTables.BagSlots[10] = Supply(u8"护身符", 610);
        ItemTables.BagSlots[11] = Supply(u8"护身符", 611);
        *c.waiting = ItemTables.BagSlots[10];
        PlayerInput().EnsureSpellSupply(amulet);
        *c.waiting = {};
        const std::vector<test::EncodedRequest> sent = Requests();
        TakeIdents();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.recog, 611);
        EXPECT_EQ(ItemTables.BagSlots[10].Serial(), 610);
    }
}

// An equipment list (621) shows the worn amulet in slot 5 while the spell's take-off waits; the
// accepted take-off (200, 619) leaves it in the bag alone, and the next cast names each serial once.
TEST_F(PlayInputMagicTest, AnEquipmentListWhileTheSpellsTakeOffWaitsLeavesTheAmuletInTheBagAlone) {
    const TClientMagic& amulet = Learn({'1', 13, true, 1});
    const TClientItem worn = Supply(u8"护身符", 501), fresh = Supply(u8"护身符", 610);
    ItemTables.StdItemTable.push_back(worn.Std);
    const auto record = [](int32_t serial) {
        std::string bytes(kItemRecordSize, '\0');
        bytes[0] = char(serial & 0xFF);
        bytes[1] = char(serial >> 8);
        bytes[4] = char(ItemTables.StdItemTable.size());
        return tools::GateSixBitEncode(bytes);
    };
    ItemTables.EquipSlots = {};
    ItemTables.BagSlots = {};
    ItemTables.EquipSlots[5] = worn;
    ItemTables.BagSlots[10] = fresh;
    PlayerInput().EnsureSpellSupply(amulet);
    ASSERT_EQ(TakeIdents(), (std::vector<uint16_t>{1004, 1003}));
    Form().DecodePacket(test::PlainPayload({621}, "5/" + record(501)));
    Form().DecodePacket(test::PlainPayload({200}, record(501)));
    Form().DecodePacket(test::Payload({619, 0}));
    Form().DecodePacket(test::Payload({616, 0}));
    EXPECT_TRUE(ItemTables.EquipSlots[5].IsEmpty());

    clock_.Advance(1000);
    PlayerInput().EnsureSpellSupply(amulet);
    std::vector<int32_t> named;
    for (const test::EncodedRequest& r : Requests()) named.push_back(r.header.recog);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end()) << "a serial named twice";
    EXPECT_EQ(named.size(), 1u);
}


TEST_F(PlayInputMagicTest, PoisonColoursAlternate) {
    const TClientMagic& poison = Learn({'1', 6, true, 1});
    ItemTables.BagSlots[7] = Supply(u8"灰色药粉", 701);
    ItemTables.BagSlots[8] = Supply(u8"黄色药粉", 702);
    PlayerInput().EnsureSpellSupply(poison);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 702) << "yellow first";
    ItemWaits.PendingEquipItem = {};
    ItemTables.EquipSlots[9] = {};
    PlayerInput().EnsureSpellSupply(poison);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 701);
}

// The put-on's answer comes after a bag list showed the item in the bag and after the old amulet came
// back into the slot (given back, or listed by 621 while the mouse still holds it): the new one leaves
// the bag for the slot, the old one goes to the bag, each shown once.
TEST_F(PlayInputMagicTest, TheSupplyAnswerTakesTheItemFromTheBagAndKeepsTheOldOne) {
    for (const bool heldOnTheMouse : {false, true}) {
        SCOPED_TRACE(heldOnTheMouse ? "the old one listed while on the mouse" : "the old one given back");
        const TClientMagic& amulet = Learn({'1', 13, true, 1});
        const TClientItem fresh = Supply(u8"护身符", 610), old = Supply(u8"旧护身符", 601);
        ItemTables.StdItemTable.push_back(fresh.Std);
        ItemTables.BagSlots = {};
        ItemTables.EquipSlots[9] = {};
        ItemTables.BagSlots[10] = fresh;
        PlayerInput().EnsureSpellSupply(amulet);
        ASSERT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 610);

        std::string record(kItemRecordSize, '\0');
        record[0] = char(610 & 0xFF);
        record[1] = char(610 >> 8);
        record[4] = char(ItemTables.StdItemTable.size());
        Form().DecodePacket(test::PlainPayload({201}, tools::GateSixBitEncode(record) + "/"));
        ItemTables.EquipSlots[9] = old;
        ItemTables.CarriedItem = {-10, heldOnTheMouse ? old : TClientItem{}};
        ItemTables.CarriedItemActive = heldOnTheMouse;
        Form().DecodePacket(test::Payload({615, 0}));

        EXPECT_EQ(ItemTables.EquipSlots[9].Serial(), 610);
        int freshInBag = 0, oldInBag = 0;
        for (const TClientItem& item : ItemTables.BagSlots) {
            freshInBag += item.Serial() == 610;
            oldInBag += item.Serial() == 601;
        }
        EXPECT_EQ(freshInBag, 0);
        EXPECT_EQ(oldInBag, 1);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
}
