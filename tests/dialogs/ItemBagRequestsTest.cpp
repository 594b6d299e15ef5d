// The requests the bag sends for items of NPC windows, the guild storage, the consignment sale and the
// wager, as the server reads them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ClMainChallenge.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainNpc.h"
#include "core/ClMainStallShop.h"
#include "support/ItemFormFixture.h"
#include "world/MShareGroupGuild.h"

namespace vq::test {
namespace {

class ItemBagRequestsTest : public ItemFormFixture {};

TEST_F(ItemBagRequestsTest, TheSendersFillTheirFields) {
    const TClientItem item = Item("Blade", 0x00051234);
    struct Case {
        std::function<void()> send;
        uint16_t ident;
        int32_t recog, param, tag, series;
        std::string body;
    };
    const Case cases[] = {
        {[&] { form_->GroupGuildArea().SendGuildStorageClaimToBag(item.Serial()); }, 1072, 0, 0x00051234, 1, 1, ""},
        {[&] { form_->NpcArea().SellFromBag(77, item); }, 1013, 77, 0x1234, 5, 0, "Blade"},
        {[&] { form_->NpcArea().StoreItem(77, item); }, 1031, 77, 0x1234, 5, 0, "Blade"},
        {[&] { form_->NpcArea().SendItemTakeBack(77, item); }, 1032, 77, 0x1234, 5, 0, "Blade"},
        {[&] { form_->NpcArea().SendItemSubmit(77, item); }, 1067, 77, 0x1234, 5, 0, "Blade"},
        {[&] { form_->ChallengeArea().SendDelChallengeItem(item); }, 20120, 0x00051234, 0, 0, 0, "Blade"},
        {[&] { form_->StallShopArea().SendSellOffRemoveItem(item); }, 23007, 0x00051234, 0, 0, 0, "Blade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        Merchant.EndHandOvers();  // a hand-over goes while no other waits
        GroupGuild.GuildClaimSerial = 0;  // nor does the claim's hold the item
        c.send();
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.recog, c.recog);
        EXPECT_EQ(sent[0].header.param, c.param);
        EXPECT_EQ(sent[0].header.tag, c.tag);
        EXPECT_EQ(sent[0].header.series, c.series);
        EXPECT_EQ(sent[0].body, c.body);
    }
}

}  // namespace
}  // namespace vq::test
