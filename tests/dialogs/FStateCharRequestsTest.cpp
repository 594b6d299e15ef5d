// The character window's requests: putting on through each slot button and combining on the amulet
// slot, the hot-key selector's sequence, meridians, the combo order and the bonus points, each
// checked on the request as the server reads it.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/ComboPage.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/state/AdjustAbilityWindow.h"
#include "dialogs/state/MagicKeyWindow.h"
#include "dialogs/state/MagicWindow.h"
#include "support/ItemFormFixture.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

using namespace vq;

namespace {

// Plays the player's clicks on the character window's handlers and compares each resulting
// request, byte for byte, with one built by the server-side encoder. Most tests set the global
// tables directly, call a handler, and then read the frames the form has collected; TakePayloads
// empties that collection, so each check sees only what was sent since the one before. Server
// answers go the other way, through DecodePacket, and are judged by the bag, the mouse and the
// waiting request. A request that waits blocks the next one, so tests that send several clear the
// wait in between.
class CharRequestsTest : public test::ItemFormFixture {
protected:
    CharRequestsTest() {
        Actors.PlayerActor = &player;
    }
    // The frame callbacks set by the tests refer to the fixture, while ModalFrame is global, so it
    // must not keep one after the fixture is gone.
    ~CharRequestsTest() override { ModalFrame = nullptr; }

    // Puts the item on the mouse without a click. The index records where it came from: 0 and
    // above is a bag slot, a negative one such as -4 a worn slot.
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    // The payloads sent since the last call: header and body text between the counter and "!".
    std::vector<std::string> TakePayloads() {
        // The search starts at 1 to pass the frame's first character, then skips the counter's
        // digits; the length leaves out the last character. With a two-digit counter in a frame of
        // 10 characters, the payload starts at 3 and is 6 long. A payload that began with a digit
        // would lose it to the counter.
        std::vector<std::string> out;
        for (const std::string& frame : form_->sent) {
            const size_t at = frame.find_first_not_of("0123456789", 1);
            out.push_back(frame.substr(at, frame.size() - at - 1));
        }
        form_->sent.clear();
        return out;
    }
    // The ident comes first here for reading, but second in the header record, after recog.
    static std::string Header(uint16_t ident, int32_t recog, int32_t param, int32_t tag = 0, int32_t series = 0) {
        return tools::GateEncodeHeader({recog, ident, param, tag, series, 0});
    }
    // The record starts zeroed, so everything not written here, level and training included, is 0.
    // The name goes in with its length in front, and only the low byte of the id is kept.
    static TClientMagic Magic(uint16_t id, const std::string& name, uint8_t key) {
        std::array<uint8_t, TClientMagic::kSize> bytes{};
        bytes[0] = key;
        bytes[8] = uint8_t(id);
        bytes[10] = uint8_t(name.size());
        std::copy(name.begin(), name.end(), bytes.begin() + 11);
        return TClientMagic::FromBytes(bytes);
    }

    TActor player;
    TFrmDlg& dlg = dialogs_.dlg;
    // The notice the NPC text window shows ("" for none).
    std::string Notice() const { return dialogs_.dlg.MerchantDlg().Say().Text; }
};

TEST_F(CharRequestsTest, EachSlotButtonPutsOnWhatItTakesAndNamesItsSlot) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint8_t aux;  // byte 34
        // A pointer to member, so that the table can name a button without a form; dlg.*c.button
        // finds it in this test's form.
        engine::TEngDButton* TFrmDlg::*button;
        int32_t slot;  // -1: stays carried, nothing sent
    };
    // The button decides the side: ring kinds 22 and 23 name slot 8 or 7 by where they are
    // clicked. Kind 2 shows the role of the extra byte: with 21 it fits slot 9 and slot 5, without
    // it only slot 5. The dress cases count on the actor's default sex being the male one.
    const Case cases[] = {
        {"ring on the right ring", 22, 0, &TFrmDlg::DSWRingR, 8},
        {"ring on the left ring", 23, 0, &TFrmDlg::DSWRingL, 7},
        {"ring on the necklace", 22, 0, &TFrmDlg::DSWNecklace, -1},
        {"arm ring on the right", 24, 0, &TFrmDlg::DSWArmRingR, 6},
        {"arm ring on the left", 26, 0, &TFrmDlg::DSWArmRingL, 5},
        {"amulet kind 2 (21) on its slot", 2, 21, &TFrmDlg::DSWBujuk, 9},
        {"amulet kind 2 (21) on the left arm ring", 2, 21, &TFrmDlg::DSWArmRingL, 5},
        {"kind 2 without 21 on the amulet slot", 2, 0, &TFrmDlg::DSWBujuk, -1},
        {"kind 2 without 21 on the left arm ring", 2, 0, &TFrmDlg::DSWArmRingL, 5},
        {"amulet on the right arm ring", 25, 0, &TFrmDlg::DSWArmRingR, -1},
        {"kind 16 through the helmet", 16, 0, &TFrmDlg::DSWHelmet, 13},
        {"light", 30, 0, &TFrmDlg::DSWLight, 2},
        {"necklace", 20, 0, &TFrmDlg::DSWNecklace, 3},
        {"weapon", 6, 0, &TFrmDlg::DSWWeapon, 1},
        {"male dress by a male", 10, 0, &TFrmDlg::DSWDress, 0},
        {"female dress by a male", 11, 0, &TFrmDlg::DSWDress, -1},
        {"charm kind 63", 63, 0, &TFrmDlg::DSWCharm, 12},
        {"belt on the boots", 54, 0, &TFrmDlg::DSWBoots, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The put-on sent by the case before is still waiting and would make every later case send
        // nothing.
        ItemWaits.PendingEquipItem = TMovingItem{};
        TClientItem item = Item("gear", 41, c.kind);
        item.Std.SetAuxByte(c.aux);
        Carry(7, item);
        dlg.StateWindow().DSWWeaponClick(dlg.*c.button);
        const std::vector<std::string> sent = TakePayloads();
        if (c.slot < 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(ItemTables.CarriedItemActive);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The request names the item twice, by serial in the header and by name in the body; the
        // bag slot 7 it came from is not sent.
        EXPECT_EQ(sent[0], Header(1003, 41, c.slot) + tools::GateSixBitEncode("gear"));
        EXPECT_EQ(ItemWaits.PendingEquipItem.Index, c.slot);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
}

// Two kinds of worn holder are tried on slot 9. A marked kind 2 item states in its own fields what
// it accepts, and kind 25 of shape 10 accepts kind 43 of shape 1. Each pair has its own request,
// and the combined item then waits in PendingEquipItem like one being put on.
TEST_F(CharRequestsTest, TheAmuletSlotCombinesMatchingItemsInsteadOfPuttingOn) {
    TClientItem holder = Item("pouch", 5, 2);
    holder.Std.SetAuxByte(21);
    holder.Std.SetShape(31);        // takes items of kind 31
    // The low byte is the shape that is accepted, so 0x0103 takes shape 3.
    holder.Std.SetAuxValue(0x0103);  // of shape 3
    ItemTables.EquipSlots[9] = holder;
    Carry(12, Item("powder", 77, 31, 3));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
    std::vector<std::string> sent = TakePayloads();
    ASSERT_EQ(sent.size(), 1u);
    // The 4 in the header is not the item's shape, which is 3 here.
    EXPECT_EQ(sent[0], Header(5061, 77, 4) + tools::GateSixBitEncode("powder"));
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Serial(), 77);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // Another shape does not combine and, of kind 31, fits nowhere.
    ItemWaits.PendingEquipItem = TMovingItem{};
    Carry(12, Item("powder", 78, 31, 4));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
    EXPECT_TRUE(TakePayloads().empty());

    ItemTables.EquipSlots[9] = Item("talisman", 6, 25, 10);
    Carry(12, Item("stone", 79, 43, 1));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
    sent = TakePayloads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Header(20060, 79, 0) + tools::GateSixBitEncode("stone"));

    // Only the amulet slot's own button combines.
    ItemWaits.PendingEquipItem = TMovingItem{};
    // With the wait cleared and the holder still worn, the button is the only thing that keeps
    // this stone from combining as the one before did.
    Carry(12, Item("stone", 80, 43, 1));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWArmRingL);
    EXPECT_TRUE(TakePayloads().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

// The answers to an item laid on the worn amulet name no item and are the same whether the server spent
// it or kept it: each shows the item in the bag again, once, and ends the wait (a server that spent it
// takes it by 202). 20061 also gives back what the mouse carries since.
TEST_F(CharRequestsTest, EveryAnswerToALaidItemShowsItInTheBagOnce) {
    struct Case {
        uint16_t answer;
        bool listedFirst;  // a bag list showed the stone before the answer
    };
    // Five answers arrive with the stone known only to the waiting request; the last case repeats
    // 5063 with the stone already back in the bag, where adding it blindly would make two.
    for (const Case c : {Case{5062, false}, Case{5063, false}, Case{5025, false}, Case{20061, false},
                         Case{20062, false}, Case{5063, true}}) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.listedFirst ? " after a bag list" : ""));
        // Both resets are needed for each case: the bag still holds the last case's stone, and the
        // worn talisman is set again afterwards.
        ItemTables.Reset();
        ItemWaits.Reset();
        ItemTables.EquipSlots[9] = Item("talisman", 6, 25, 10);
        const TClientItem stone = Item("stone", 79, 43, 1);
        // The bag record written below holds a serial but no name, so the item's description has
        // to come from this table.
        ItemTables.StdItemTable.assign(1, stone.Std);
        Carry(12, stone);
        dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
        ASSERT_EQ(TakePayloads().size(), 1u);
        if (c.listedFirst) {
            std::string record(kItemRecordSize, '\0');
            record[0] = 79;
            record[4] = 1;
            form_->DecodePacket(test::PlainPayload({msgid::kBagItems}, tools::GateSixBitEncode(record) + "/"));
        }
        // A second item is picked up while the first still waits, so the answer must tell the
        // carried cup from the laid stone.
        Carry(13, Item("cup", 81, 40));
        form_->DecodePacket(test::Payload({c.answer}));
        // Counts rather than searches, since the fault to catch is the same serial standing in the
        // bag twice.
        auto inBag = [](int32_t serial) {
            return std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                 [&](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == serial; });
        };
        EXPECT_EQ(inBag(79), 1);
        EXPECT_FALSE(ItemWaits.EquipRequestWaits());
        EXPECT_EQ(inBag(81), c.answer == 20061 ? 1 : 0) << "only 20061 ends the carrying, giving the cup back";
        EXPECT_EQ(ItemTables.CarriedItemActive, c.answer != 20061);
    }
}

// With the bag full, 20061 gives the carried item back onto the mouse, where it stays; the laid item,
// given back after it, waits beyond the bag's slots.
TEST_F(CharRequestsTest, With20061AndTheBagFullTheCarriedItemStaysOnTheMouse) {
    // The pebbles' serials start at 100, clear of the stone's 79 and the cup's 81. Slots 12 and 13
    // are filled as well, so neither item can return to the slot it came from.
    for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("pebble", 100 + int32_t(i), 40);
    ItemTables.EquipSlots[9] = Item("talisman", 6, 25, 10);
    Carry(12, Item("stone", 79, 43, 1));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
    ASSERT_EQ(TakePayloads().size(), 1u);
    Carry(13, Item("cup", 81, 40));
    form_->DecodePacket(test::Payload({20061}));
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 81);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    EXPECT_EQ(ItemTables.BagBeyondSlots.front().Serial(), 79);
    EXPECT_FALSE(ItemWaits.EquipRequestWaits());
}

TEST_F(CharRequestsTest, AnOpenStallOrAPendingPutOnKeepsTheSlotsStill) {
    ItemTables.EquipSlots[3] = Item("necklace", 5, 19);
    Input.StallOpen = true;
    dlg.StateWindow().DSWWeaponClick(dlg.DSWNecklace);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    Input.StallOpen = false;

    // The wait is set by hand, with no request sent, so the checks below see nothing but its
    // blocking effect.
    ItemWaits.PendingEquipItem = TMovingItem{3, Item("ring", 1, 22)};
    dlg.StateWindow().DSWWeaponClick(dlg.DSWNecklace);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "no take-off while a put-on waits";
    // The right ring slot takes kind 22 at other times, so only the wait can refuse it here.
    Carry(8, Item("ring", 2, 22));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWRingR);
    EXPECT_TRUE(TakePayloads().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

TEST_F(CharRequestsTest, TakingOffReturnsOnAWindowClickAndTheHoverFeedsTheHint) {
    ItemTables.EquipSlots[3] = Item("necklace", 5, 19);
    // Hovering copies the worn item into the hint's source. The click has to empty it again, or
    // the hint would go on describing an item that is no longer worn.
    dlg.StateWindow().DSWWeaponMouseMove(dlg.DSWNecklace);
    EXPECT_EQ(Character.EquipHoverItem.Serial(), 5);
    dlg.StateWindow().DSWWeaponClick(dlg.DSWNecklace);
    EXPECT_TRUE(Character.EquipHoverItem.IsEmpty());
    // A worn slot is recorded as minus slot minus 1, so slot 3 gives -4; slot 0 thus becomes -1
    // and cannot be mistaken for bag slot 0.
    EXPECT_EQ(ItemTables.CarriedItem.Index, -4);
    dlg.StateWindow().DStateWinClick();
    EXPECT_EQ(ItemTables.EquipSlots[3].Serial(), 5);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // A bag item stays carried on a window click.
    Carry(8, Item("axe", 4, 5));
    // Only a source below 0 has a worn slot to go back to, so index 8 is left on the mouse.
    dlg.StateWindow().DStateWinClick();
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_TRUE(TakePayloads().empty());
}

TEST_F(CharRequestsTest, TheHotKeySelectorClearsTheKeyElsewhereBeforeSettingIt) {
    auto& list = MagicLists.MagicList;
    // The keys are chosen for a clash: the first magic is about to take '2' from the second, and
    // the last two have none.
    list = {Magic(3, "fire", '1'), Magic(7, "ice", '2'), Magic(9, "wind", 0), Magic(11, "rock", 0)};
    // The selector runs modal: its frames press F2 and OK.
    ModalFrame = [&] {
        dlg.MagicKeySelector().DKsF1Click(dlg.DKsF2);
        dlg.MagicKeySelector().DKsOkClick();
    };
    dlg.MagicWindow().DStMag1Click(dlg.DStMag1);
    EXPECT_FALSE(dlg.DKeySelDlg->Visible);
    EXPECT_EQ(dlg.MagicKeySelector().MagicName(), "fire");
    std::vector<std::string> sent = TakePayloads();
    // Ice gives up '2' before fire receives it, so at no point do two magics hold one key. Fire's
    // old '1' needs no request of its own, since the new key replaces it.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Header(1008, 7, 0));
    EXPECT_EQ(sent[1], Header(1008, 3, '2'));
    EXPECT_EQ(list[0].HotKey(), '2');
    EXPECT_EQ(list[1].HotKey(), 0);

    // No key: every magic without one is told so, then the clicked one.
    ModalFrame = [&] {
        dlg.MagicKeySelector().DKsF1Click(dlg.DKsNone);
        dlg.MagicKeySelector().DKsOkClick();
    };
    dlg.MagicWindow().DStMag1Click(dlg.DStMag3);
    sent = TakePayloads();
    // Having no key counts as holding key 0, so ids 7, 9 and 11 all match the chosen key and are
    // cleared in list order. The clicked magic, 9, is then set to 0 as well, which makes four
    // requests.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], Header(1008, 7, 0));
    EXPECT_EQ(sent[1], Header(1008, 9, 0));
    EXPECT_EQ(sent[2], Header(1008, 11, 0));
    EXPECT_EQ(sent[3], Header(1008, 9, 0));

    // Ctrl+F3 on the second page's row; a row past the list opens nothing.
    list.resize(6, Magic(20, "dash", 0));
    // A page holds five magics, so with six in the list the second page's first row is index 5 and
    // its second row, index 6, is past the end.
    dlg.MagicPageNo = 1;
    ModalFrame = [&] {
        dlg.MagicKeySelector().DKsF1Click(dlg.DKsConF3);
        dlg.MagicKeySelector().DKsOkClick();
    };
    dlg.MagicWindow().DStMag1Click(dlg.DStMag1);
    sent = TakePayloads();
    ASSERT_FALSE(sent.empty());
    // Only the last request is compared, because the one for the clicked magic follows any that
    // clear the key elsewhere.
    EXPECT_EQ(sent.back(), Header(1008, 20, 'G'));
    dlg.MagicWindow().DStMag1Click(dlg.DStMag2);
    EXPECT_TRUE(TakePayloads().empty());
}

TEST_F(CharRequestsTest, PagingStopsAtTheLastPage) {
    UiLevel = 30;
    MagicLists.MagicList.assign(5, Magic(1, "a", 0));
    dlg.MagicWindow().DStPageUpClick(dlg.DstPageDown);
    EXPECT_EQ(dlg.MagicPageNo, 0) << "five magics make one page";
    // Eleven magics fill pages 0, 1 and 2, the last with one row. Four clicks each way are more
    // than the two steps there are, so the page number has to stop at both ends.
    MagicLists.MagicList.assign(11, Magic(1, "a", 0));
    for (int i = 0; i < 4; ++i) dlg.MagicWindow().DStPageUpClick(dlg.DstPageDown);
    EXPECT_EQ(dlg.MagicPageNo, 2);
    for (int i = 0; i < 4; ++i) dlg.MagicWindow().DStPageUpClick(dlg.DstPageUp);
    EXPECT_EQ(dlg.MagicPageNo, 0);
    UiLevel = 0;
}

TEST_F(CharRequestsTest, AcupointsOpenInOrderAndAFullMeridianTrains) {
    struct Case {
        uint8_t open;
        int32_t button;
        bool sends;
        std::string expect;  // the payload, or the message shown
    };
    const std::string early = GbkText(u8"您需要先打通上一级筋脉！！！");
    const std::string done = GbkText(u8"当前穴位早已打通！！！");
    // The first number is how many points are open and the button counts from 0, so only the
    // button equal to that number may open. With 3 open, button 3 sends point 4, button 1 is
    // already done and button 4 is too early.
    const Case cases[] = {
        {0, 0, true, Header(26002, 0, 1)}, {0, 1, false, early}, {3, 1, false, done},
        {3, 3, true, Header(26002, 0, 4)}, {3, 4, false, early},
    };
    const std::array<engine::TEngDButton*, 5> points{dlg.OpenmaiButt1, dlg.OpenMaiButt2, dlg.OpenMaiButt3,
                                                     dlg.OpenMaiButt4, dlg.OpenMaiButt5};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.open) << " open, button " << c.button);
        // Clears the notice of the case before, which could otherwise pass for this one's.
        dlg.MerchantDlg().ResetForPlay();
        Character.MeridianState[0] = c.open;
        dlg.StateWindow().OpenmaiButt1DblClick(points[size_t(c.button)]);
        const std::vector<std::string> sent = TakePayloads();
        if (c.sends) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], c.expect);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(Notice(), c.expect);
        }
    }

    // Training: refused until all five points are open, sent for the next stage, nothing past 5.
    dlg.StateWindow().cmButtClick(dlg.ywButt);
    // Each meridian has two entries, the open points and then the stage. The chosen one is the
    // third, at 4 and 5: it has 4 points of 5 open, while the full first and third entries must
    // not count for it.
    Character.MeridianState = {5, 0, 5, 0, 4, 0, 0, 0};
    dlg.MerchantDlg().ResetForPlay();
    dlg.StateWindow().ButtChongmaiClick();
    EXPECT_TRUE(TakePayloads().empty());
    EXPECT_EQ(Notice(), GbkText(u8"经络未通！！！"));
    Character.MeridianState[4] = 5;
    Character.MeridianState[5] = 2;
    dlg.StateWindow().ButtChongmaiClick();
    // The header carries the meridian, counted from 0, and the stage asked for, one above the
    // current: stage 2 asks for 3.
    EXPECT_EQ(TakePayloads(), std::vector<std::string>{Header(26001, 2, 3)});
    Character.MeridianState[5] = 5;
    dlg.StateWindow().ButtChongmaiClick();
    EXPECT_TRUE(TakePayloads().empty());
    EXPECT_EQ(dlg.OpenmaiButt1->Left, 43 + 47);
    EXPECT_EQ(dlg.OpenMaiButt5->Top, 57 + 174);
}

TEST_F(CharRequestsTest, ThePopUpMovesAComboSkillAndSendsTheWholeOrder) {
    player.Job = 1;
    std::array<uint8_t, TClientMagic::kSize> record{};
    for (uint16_t id : {80, 86}) {
        const std::string name = GbkText(id == 80 ? u8"凤舞祭" : u8"冰天雪地");
        TClientMagic magic = Magic(id, name, 0);
        // Magic writes no class text, so its bytes are copied out, completed and turned into a
        // magic again. Without the text the skill would not be entered as a combo choice.
        record = magic.Bytes();
        // The length counts bytes, and each of the two characters takes two in GBK.
        record[65] = 4;  // the class text "连击"
        const std::string combo = GbkText(u8"连击");
        std::copy(combo.begin(), combo.end(), record.begin() + 66);
        AddMagic(MagicLists, TClientMagic::FromBytes(record), 1);
    }
    // The learned skills come first, in the order of learning, and the two fixed choices follow,
    // so rows 1 to 4 stand for 80, 86, none and 2222.
    ASSERT_EQ(MagicLists.ComboChoices,
              (std::vector<std::string>{GbkText(u8"凤舞祭"), GbkText(u8"冰天雪地"), GbkText(u8"空"), GbkText(u8"随机")}));
    Character.ComboOrder = {0, 2222, 80};
    dlg.DBatterPopMenu->Height = 120;  // six rows of 20

    dlg.StateWindow().BatterSkill1Click(dlg.BatterSkill1);
    EXPECT_TRUE(dlg.DBatterPopMenu->Visible);
    EXPECT_EQ(dlg.DBatterPopMenu->Top, dlg.BatterSkill1->Top + dlg.BatterSkill1->Height);
    dlg.StateWindow().DBatterPopMenuClick();
    EXPECT_TRUE(dlg.DBatterPopMenu->Visible) << "no row chosen yet: stays open";
    EXPECT_TRUE(TakePayloads().empty());

    // Rows begin just below 97 and are 20 high, counted as 1 + (y - 97) / 20: 98 gives 1 + 0, and
    // 117 gives 1 + 1. At 97 the pointer is still above the first row, which is row 0, no choice.
    dlg.StateWindow().DBatterPopMenuMouseMove(97);
    EXPECT_EQ(dlg.StateWindow().ComboMenuRow, 0);
    dlg.StateWindow().DBatterPopMenuMouseMove(98);
    EXPECT_EQ(dlg.StateWindow().ComboMenuRow, 1);
    dlg.StateWindow().DBatterPopMenuMouseMove(117);
    EXPECT_EQ(dlg.StateWindow().ComboMenuRow, 2);
    dlg.StateWindow().DBatterPopMenuMouseMove(98);
    dlg.StateWindow().DBatterPopMenuClick();
    EXPECT_FALSE(dlg.DBatterPopMenu->Visible);
    // Skill 80 moves rather than being doubled: it takes the first position, and the third, where
    // it stood, becomes 0.
    EXPECT_EQ(Character.ComboOrder, (std::array<uint16_t, 3>{80, 2222, 0}));
    EXPECT_EQ(TakePayloads(), std::vector<std::string>{Header(26003, 0, 80, 2222, 0)});

    // "随机" may stand at several positions.
    dlg.StateWindow().BatterSkill1Click(dlg.BatterSkill3);
    dlg.StateWindow().DBatterPopMenuMouseMove(97 + 3 * 20 + 1);  // row 4
    dlg.StateWindow().DBatterPopMenuClick();
    EXPECT_EQ(Character.ComboOrder, (std::array<uint16_t, 3>{80, 2222, 2222}));
    EXPECT_EQ(TakePayloads(), std::vector<std::string>{Header(26003, 0, 80, 2222, 2222)});

    // A row past the list stays open and sends nothing.
    dlg.StateWindow().BatterSkill1Click(dlg.BatterSkill2);
    // This gives row 6, which the menu's height has room for but the four choices do not reach.
    dlg.StateWindow().DBatterPopMenuMouseMove(97 + 5 * 20 + 1);
    dlg.StateWindow().DBatterPopMenuClick();
    EXPECT_TRUE(dlg.DBatterPopMenu->Visible);
    EXPECT_TRUE(TakePayloads().empty());
}

TEST_F(CharRequestsTest, ComboBonusFollowsTheMeridianStageAndThePosition) {
    // One pair for each of the stages 1 to 5, so stage 2 reads the second pair and gives 7.
    Character.ComboBonusTable = {{{3, 0}, {7, 0}, {12, 0}, {18, 0}, {25, 0}}};
    Character.ComboOrder = {0, 0, 80};
    Character.MeridianState[3] = 2;  // meridian 1 at stage 2
    // A lambda, so that each call computes the bonus anew from the state as just changed.
    const auto bonus = [] { return combopage::ComboSkillBonus(80, Character.ComboOrder, Character.MeridianState); };
    EXPECT_EQ(bonus().value, 7);
    // This part follows from the skill standing in the third position, and so stays 25 while the
    // stage changes below.
    EXPECT_EQ(bonus().position, 25);
    Character.MeridianState[3] = 0;
    EXPECT_EQ(bonus().value, 0) << "stage 0, where every character starts";
    EXPECT_EQ(bonus().position, 25);
    Character.MeridianState[3] = 9;
    EXPECT_EQ(bonus().value, 0) << "no pair beyond stage 5";
    EXPECT_EQ(combopage::ComboCodeOfName(GbkText(u8"万剑归宗")), 87);
    EXPECT_EQ(combopage::ComboCodeOfName("other"), -1);
    // The icon is no fixed distance from the id: 102 is 850 below its icon, while 113 gives 930
    // and not 963.
    EXPECT_EQ(combopage::BatterIconIndex(102), 952);
    EXPECT_EQ(combopage::BatterIconIndex(113), 930);
    EXPECT_EQ(combopage::BatterIconIndex(114), -1);
}

TEST_F(CharRequestsTest, BonusPointsAreSpentInStepsAndSentAsTheirRecord) {
    Bonus.BonusPoints = 15;
    dlg.AdjustAbility().Open();
    // With Ctrl held a click moves ten points, but only when ten are left: 15 becomes 5, and the
    // next click, on MC, moves a single one.
    Input.CtrlHeld = true;
    dlg.AdjustAbility().DPlusDCClick(dlg.DPlusDC);
    EXPECT_EQ(Bonus.BonusPoints, 5);
    EXPECT_EQ(Bonus.BonusDistribution.DC, 10);
    dlg.AdjustAbility().DPlusDCClick(dlg.DPlusMC);  // 5 left: one at a time
    EXPECT_EQ(Bonus.BonusPoints, 4);
    Input.CtrlHeld = false;
    // Two clicks more than there are points, so SC must stop at 4 and the remainder at 0 rather
    // than below it.
    for (int i = 0; i < 6; ++i) dlg.AdjustAbility().DPlusDCClick(dlg.DPlusSC);
    EXPECT_EQ(Bonus.BonusPoints, 0);
    EXPECT_EQ(Bonus.BonusDistribution.SC, 4);
    dlg.AdjustAbility().DMinusDCClick(dlg.DMinusSC);
    EXPECT_EQ(Bonus.BonusPoints, 1);
    EXPECT_EQ(Bonus.BonusDistribution.SC, 3);

    // "-" with Ctrl takes ten only from a field that holds ten.
    Bonus.BonusPoints = 20;
    Input.CtrlHeld = true;
    dlg.AdjustAbility().DMinusDCClick(dlg.DMinusSC);
    EXPECT_EQ(Bonus.BonusDistribution.SC, 3);
    Input.CtrlHeld = false;
    // Puts back the true remainder after the 20 set for the Ctrl check: 10 for DC, 1 for MC and 3
    // for SC leave 1 of the 15. This is the number the request's header carries.
    Bonus.BonusPoints = 1;

    dlg.AdjustAbility().DAdjustAbilOkClick();
    EXPECT_FALSE(dlg.DAdjustAbility->Visible);
    // The fields stand two bytes apart with the low byte first, so values below 256 need only the
    // first byte of each.
    std::string body(24, '\0');
    body[0] = 10;  // DC
    body[2] = 1;   // MC
    body[4] = 3;   // SC
    EXPECT_EQ(TakePayloads(), std::vector<std::string>{Header(1043, 1, 0) + tools::GateSixBitEncode(body)});

    // Close gives the points back; the distribution stays until the next opening.
    Bonus.BonusPoints = 8;
    dlg.AdjustAbility().Open();
    dlg.AdjustAbility().DPlusDCClick(dlg.DPlusDC);
    dlg.AdjustAbility().DAdjustAbilCloseClick();
    // The single point spent after opening is returned, 7 to 8. DC reads 1 and not 11, because
    // opening the window had cleared the 10 spent earlier.
    EXPECT_EQ(Bonus.BonusPoints, 8);
    EXPECT_EQ(Bonus.BonusDistribution.DC, 1);
    EXPECT_TRUE(TakePayloads().empty());
}

TEST_F(CharRequestsTest, TheReceiveTimerShowsTheBonusButtonWhilePointsAreLeft) {
    // Starts out visible with no points left, so the first call has to hide the button itself, and
    // 3 points then have to bring it back.
    dlg.DBotPlusAbil->Visible = true;
    form_->ShowBonusPointButton();
    EXPECT_FALSE(dlg.DBotPlusAbil->Visible);
    Bonus.BonusPoints = 3;
    form_->ShowBonusPointButton();
    EXPECT_TRUE(dlg.DBotPlusAbil->Visible);
}

}  // namespace
