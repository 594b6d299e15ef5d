// An item the server takes out of the bag (202, 709), or lists in the bag (201), while it lies on the
// sell window's spot leaves the spot: the spot held a copy of a bag item, which must show once, and
// never after the server took it.
#include <gtest/gtest.h>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "dialogs/trade/SellWindow.h"
#include "lib/GateCodec.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class SpotItemBagMessagesTest : public ItemFormFixture {
protected:
    SpotItemBagMessagesTest() { Actors.PlayerActor = &player_; }
    ~SpotItemBagMessagesTest() override { Actors.PlayerActor = nullptr; }
    TActor player_;
};

TEST_F(SpotItemBagMessagesTest, TheSpotLetsGoOfAnItemTheServerTook) {
    TStandardItem std;
    std.SetName("sword");
    std.SetKind(5);
    ItemTables.StdItemTable.push_back(std);
    std::string record(kItemRecordSize, '\0');
    record[0] = char(0x05);
    record[4] = char(1);
    const struct {
        const char* name;
        MsgFields fields;
        std::string body;
        bool listed;
    } cases[] = {{"202", {202}, record, false}, {"709", {709}, "sword/5/", false}, {"201", {201}, record, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_->DecodePacket(Payload({646, 7}));
        ItemTables.CarriedItem = {8, Item("sword", 5, 5)};
        ItemTables.CarriedItemActive = true;
        dialogs_.dlg.SellWindow().DSellDlgSpotClick();
        ASSERT_EQ(Merchant.SellDlgItem.Serial(), 5);
        if (c.listed) form_->DecodePacket(PlainPayload(c.fields, tools::GateSixBitEncode(c.body) + "/"));
        else form_->DecodePacket(Payload(c.fields, c.body));
        EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
        dialogs_.dlg.SellWindow().Close();
        int inBag = 0;
        for (const TClientItem& item : ItemTables.BagSlots) inBag += item.Serial() == 5;
        EXPECT_EQ(inBag, c.listed ? 1 : 0) << "shown once, and nothing given back by the close";
        ItemTables.BagSlots = {};
    }
}

// Picked off the spot again, the item is on the mouse: the server's taking ends that copy too.
TEST_F(SpotItemBagMessagesTest, TheMouseLetsGoOfAnItemPickedOffTheSpotThatTheServerTook) {
    TStandardItem std;
    std.SetName("sword");
    std.SetKind(5);
    ItemTables.StdItemTable.push_back(std);
    std::string record(kItemRecordSize, '\0');
    record[0] = char(0x05);
    record[4] = char(1);
    const struct {
        const char* name;
        MsgFields fields;
        std::string body;
    } cases[] = {{"202", {202}, record}, {"709", {709}, "sword/5/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_->DecodePacket(Payload({668, 7}));
        ItemTables.CarriedItem = {8, Item("sword", 5, 5)};
        ItemTables.CarriedItemActive = true;
        dialogs_.dlg.SellWindow().DSellDlgSpotClick();
        dialogs_.dlg.SellWindow().DSellDlgSpotClick();
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        form_->DecodePacket(Payload(c.fields, c.body));
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        dialogs_.dlg.SellWindow().Close();
    }
}

}  // namespace
}  // namespace vq::test
