// An item the server takes out of the bag (202, 709) while it lies on the sell window's spot leaves the
// spot too: the spot held a copy of a bag item, which must not show after the server took it.
#include <gtest/gtest.h>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "dialogs/trade/SellWindow.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class ServerTakesSpotItemTest : public ItemFormFixture {
protected:
    ServerTakesSpotItemTest() { Actors.PlayerActor = &player_; }
    ~ServerTakesSpotItemTest() override { Actors.PlayerActor = nullptr; }
    TActor player_;
};

TEST_F(ServerTakesSpotItemTest, TheSpotLetsGoOfAnItemTheServerTook) {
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
        form_->DecodePacket(Payload({646, 7}));
        ItemTables.CarriedItem = {8, Item("sword", 5, 5)};
        ItemTables.CarriedItemActive = true;
        dialogs_.dlg.SellWindow().DSellDlgSpotClick();
        ASSERT_EQ(Merchant.SellDlgItem.Serial(), 5);
        form_->DecodePacket(Payload(c.fields, c.body));
        EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
        dialogs_.dlg.SellWindow().Close();
        for (const TClientItem& item : ItemTables.BagSlots) EXPECT_NE(item.Serial(), 5) << "not given back by the close";
    }
}

}  // namespace
}  // namespace vq::test
