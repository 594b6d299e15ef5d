// The lost-item window from the wire: message 688's records placed two a row with the player's own
// first, the record under the mouse and the empty cell beside it, the ransom row of the finder, the
// redeem request of a right click and paging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/npc/LostItemWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/CalendarTime.h"
#include "support/ItemFormFixture.h"
#include "support/NpcTextRecorder.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

using namespace vq;
using Ops = std::vector<std::string>;

namespace {

// Feeds the lost-item message to the form and checks what the window draws, what it knows of the
// record under the mouse and what it asks the server. Receive packs the records that Record
// builds, MoveTo picks one, and the mouse and page handlers are called directly. The fixture pins
// the player's name, two items and the window's clock, so remaining times are the same on each
// run. TakeSent empties the list of requests, so each check counts those since the one before.
constexpr int32_t kNpc = 300;

class LostItemWindowTest : public test::ItemFormFixture {
protected:
    LostItemWindowTest() {
        form_->CharName = "Me";
        player_.UserName = "Me";
        Actors.PlayerActor = &player_;
        ItemTables.StdItemTable.resize(2);
        ItemTables.StdItemTable[0].SetName("Blade");
        ItemTables.StdItemTable[1].SetName("Robe");
        window().UseCanvas(canvas_);
        window().Now = [] { return *sys::ParseCalendarTime("2026-03-01 12:00:00"); };
    }
    // Actors is shared state while player_ belongs to one test, so the pointer has to go before
    // the member does.
    ~LostItemWindowTest() override { Actors.PlayerActor = nullptr; }

    TLostItemWindow& window() { return dialogs_.dlg.LostItems(); }
    // Builds one record as the wire lays it out: serial at byte 0, item number at 4 (counted from
    // 1, so 1 is the Blade of entry 0), durability at 8, then owner, finder and loss time, each a
    // length byte followed by its text. The text fields start 21 bytes apart, so a name may take
    // 20 bytes before it runs into the next field.
    static std::string Record(int32_t serial, uint16_t item, const std::string& owner, const std::string& finder,
                              const std::string& lost) {
        std::string r(kLostItemRecordSize, '\0');
        auto* p = reinterpret_cast<uint8_t*>(r.data());
        bytes::StoreI32(p, serial);
        bytes::StoreU16(p + 4, item);
        bytes::StoreU16(p + 8, 3000);
        for (const auto& [at, text] : {std::pair{48, owner}, {69, finder}, {90, lost}}) {
            p[at] = uint8_t(text.size());
            r.replace(size_t(at) + 1, text.size(), text);
        }
        return r;
    }
    void Receive(int32_t page, int32_t pages, const std::vector<std::string>& records) {
        std::string body;
        for (const std::string& r : records) body += tools::GateSixBitEncode(r) + "/";
        // The joined records travel as one more encoded text.
        form_->DecodePacket(test::Payload({msgid::kLostItems, kNpc, page, pages}, body));
    }
    // The window at (33, 19); a point relative to it.
    void MoveTo(int32_t x, int32_t y) { window().DLostItemMouseMove(33 + x, 19 + y); }

    TActor player_;
    test::NpcTextRecorder canvas_;
};

// Serial 12 arrives second but Me owns it, so it takes the first cell; 11 and 13 follow in the
// order they came. Columns lie 148 pixels apart and rows 38, which puts 11 to its right and 13
// below it.
TEST_F(LostItemWindowTest, OwnRecordsComeFirstTwoARow) {
    Receive(1, 1, {Record(11, 1, "Ann", "Me", "2026-03-01 09:00:00"), Record(12, 2, "Me", "Bob", "2026-02-01"),
                   Record(13, 1, "Cy", "Me", "2026-02-27 09:00:00")});
    ASSERT_TRUE(window().Shown());
    EXPECT_EQ(dialogs_.dlg.DLostItem->Left, 33);
    EXPECT_EQ(dialogs_.dlg.DItemBag->Left, 414);
    window().DLostItemDirectPaint();
    Ops names;
    for (const std::string& op : canvas_.Take())
        if (op.find("#00E7F7") != std::string::npos || op.ends_with(" Me") || op.ends_with(" Ann") || op.ends_with(" Cy"))
            names.push_back(op);
    EXPECT_EQ(names, (Ops{"T 107,75 #00E7F7 Robe", "T 187,90 #FFFFFF Me", "T 255,75 #00E7F7 Blade",
                          "T 329,90 #FFFFFF Ann", "T 107,113 #00E7F7 Blade", "T 187,128 #FFFFFF Cy"}));

    // The rows start at 51 and are 38 high, so this point is 10 pixels into the second row, where
    // three records fill just the left cell.
    MoveTo(200, 51 + 38 + 10);
    EXPECT_TRUE(Slots.HoverItem.IsEmpty()) << "the empty right cell of the second row";
    EXPECT_EQ(window().GoodsHoverIndex, -1);
    MoveTo(60, 60);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), "Robe");
    EXPECT_EQ(Slots.HoverItem.Serial(), 12);
    EXPECT_EQ(Slots.HoverItem.Durability(), 3000);
    EXPECT_EQ(window().GoodsHoverIndex, 12);
    EXPECT_TRUE(window().LostItemOverPicture);
    EXPECT_FALSE(window().LostItemIsFinder);

    // The finder of a record lost 3 hours ago has 21 hours left to earn the ransom.
    MoveTo(250, 60);
    EXPECT_EQ(window().GoodsHoverIndex, 11);
    EXPECT_TRUE(window().LostItemIsFinder);
    EXPECT_FALSE(window().LostItemOverPicture);
    EXPECT_EQ(window().RansomRow(), GbkText(u8"获得赎金：") + "21:00:00");
    MoveTo(60, 100);
    EXPECT_EQ(window().GoodsHoverIndex, 13);
    EXPECT_EQ(window().RansomRow(), "") << "lost more than a day ago";

    window().DLostItemMouseDown(true);
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kLostItemRedeem);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 13);
    EXPECT_EQ(sent[0].header.tag, 13);
    EXPECT_EQ(sent[0].header.series, 1);
    EXPECT_EQ(sent[0].body, "Blade");
    window().DLostItemMouseDown(false);
    MoveTo(5, 5);
    window().DLostItemMouseDown(true);
    EXPECT_TRUE(TakeSent().empty()) << "a left click, and a right click on no record";
}

// The list takes the place of the NPC's text: the server hears that the text closed (1991), the link
// guard starts again, and the player's cell is where walking away is measured from.
TEST_F(LostItemWindowTest, TheListTakesThePlaceOfTheNpcText) {
    player_.CellX = 40;
    player_.CellY = 50;
    form_->DecodePacket(test::Payload({msgid::kNpcSay, kNpc}, "/hello"));
    ASSERT_TRUE(dialogs_.dlg.DMerchantDlg->Visible);
    TakeSent();
    // The step from 40 to 42 comes after the text opened, so the 42 expected below can come only
    // from the list's arrival.
    player_.CellX = 42;
    clock_.Advance(3000);
    Receive(1, 1, {Record(11, 1, "Ann", "Me", "")});
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kNpcDialogClose);
    EXPECT_FALSE(dialogs_.dlg.DMerchantDlg->Visible);
    EXPECT_TRUE(window().Shown());
    TickGuard released;
    released.Release(sys::TickMs());
    EXPECT_EQ(Merchant.NpcReplyTick, released);
    EXPECT_EQ(Merchant.NpcCellX, 42);
    EXPECT_EQ(Merchant.NpcCellY, 50);

    Receive(2, 2, {});
    EXPECT_TRUE(TakeSent().empty()) << "a page of the list with no text shown sends nothing";
}

// The finder is Me, so a readable, recent loss time would give a ransom row. Each of these texts,
// the year 1800 included, leaves both time rows empty while the record itself can still be
// hovered.
TEST_F(LostItemWindowTest, LossTimesThatAreNoDatesGiveNoRows) {
    for (const char* lost : {"garbage", "1800-01-01 10:00:00", "2026-13-01", "2026-03-01 25:00:00", ""}) {
        Receive(1, 1, {Record(11, 1, "Ann", "Me", lost)});
        MoveTo(100, 60);
        ASSERT_EQ(window().GoodsHoverIndex, 11);
        EXPECT_EQ(window().RansomRow(), "") << lost;
        EXPECT_EQ(window().DeadlineRow(), "") << lost;
    }
}

// From page 1 of 3, Next asks for 2 and Prev then asks for 1 with no answer in between. The window
// therefore moves its own page number when it asks; still on page 1, Prev would have sent nothing.
TEST_F(LostItemWindowTest, PagingStopsAtTheEnds) {
    Receive(1, 1, {});
    window().DLostItemNextClick();
    window().DLostItemPrevClick();
    EXPECT_TRUE(TakeSent().empty());
    Receive(1, 3, {});
    window().DLostItemNextClick();
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kLostItemPage);
    EXPECT_EQ(sent[0].header.param, 2);
    window().DLostItemPrevClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.param, 1);
}

}  // namespace
