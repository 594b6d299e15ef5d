// Items given back into the bag, from the wire and the mouse: an item that took the slot meanwhile is
// never written over, and a bag with no free slot leaves the player's carried item on the mouse, and keeps
// a refused request's item beyond the slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "support/ItemFormFixture.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

constexpr int32_t kOwnSlot = 6;
constexpr int32_t kGiven = 40, kNewcomer = 77;
constexpr uint8_t kKindElixir = 31, kKindBook = 4, kKindWeapon = 5;

class ItemGivenBackTest : public test::ItemFormFixture {
protected:
    ~ItemGivenBackTest() override { Actors.PlayerActor = nullptr; }

    // A fresh game state in play, the standard items holding the sword.
    void Restart() {
        ResetGameState();
        Actors.PlayerActor = &player_;
        TStandardItem sword;
        sword.SetName("Sword");
        sword.SetKind(kKindWeapon);
        ItemTables.StdItemTable.push_back(sword);
    }

    void Message(uint16_t ident, const std::string& body = {}, int32_t recog = 0) {
        form_->DecodePacket(test::Payload({ident, recog}, body));
        clock_.Advance(1);
    }
    // The server's 200 with a sword: it takes the first free grid slot.
    void SwordArrives() {
        std::string record(kItemRecordSize, '\0');
        record[0] = static_cast<char>(kNewcomer);
        record[4] = 1;
        Message(200, record);
    }
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    // The bag slots and the mouse showing the item of this serial.
    static int Seen(int32_t serial) {
        int seen = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial ? 1 : 0;
        for (const TClientItem& item : ItemTables.BagSlots) seen += !item.IsEmpty() && item.Serial() == serial;
        return seen;
    }

    TActor player_;
};

// Each route takes the item out of bag slot 6, lets the server's 200 fill that slot, and gives it
// back: a filled slot sends it to a free one; a bag without one leaves the item the player carries on the
// mouse, and keeps a refused request's item, which left the mouse free, beyond the slots.
TEST_F(ItemGivenBackTest, AnItemGivenBackNeverWritesOverTheItemThatTookItsSlot) {
    // The request that takes the item out of slot 6, then the 200, then the refusal.
    const auto refused = [this](std::function<void()> request, uint16_t refusal, const std::string& body = {},
                                int32_t recog = 0) {
        request();
        ASSERT_EQ(TakeSent().size(), 1u);
        SwordArrives();
        Message(refusal, body, recog);
    };
    const auto fromOwnSlot = [this](std::function<void()> request) {
        return [this, request] {
            Carry(kOwnSlot, Item("Elixir", kGiven, kKindElixir));
            request();
        };
    };
    const struct {
        const char* what;
        std::function<void()> give;
        bool beyondWhenFull = false;
    } routes[] = {
        {"a use refused (636)",
         [=, this] {
             ItemTables.BagSlots[kOwnSlot] = Item("Elixir", kGiven, kKindElixir);
             refused([this] { form_->ItemsArea().UseBagItem(kOwnSlot); }, 636);
         },
         true},
        {"a put-on refused (616)",
         [=, this] {
             ItemTables.BagSlots[kOwnSlot] = Item("Sword", kGiven, kKindWeapon);
             refused([this] { dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); }, 616);
         },
         true},
        {"a drop refused (601)",
         [=, this] {
             refused(fromOwnSlot([this] { dialogs_.dlg.DBackgroundBackgroundClick(dialogs_.dlg.DBackground); }), 601,
                     "Elixir", kGiven);
         },
         true},
        {"a store refused (703)",
         [=, this] {
             Message(700, {}, 7);
             ItemTables.BagSlots[kOwnSlot] = Item("Elixir", kGiven, kKindElixir);
             refused([this] { dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); }, 703);
             dialogs_.dlg.Storage().Close();
         },
         true},
        {"a training book declined while the 200 comes",
         [this] {
             Carry(kOwnSlot, Item("Book", kGiven, kKindBook, 5));
             dialogs_.dlg.MessageBox().Answerer = [this](const std::string&, int) {
                 SwordArrives();
                 return mrNo;
             };
             form_->ItemsArea().UseBagItem(-1);
             EXPECT_TRUE(TakeSent().empty());
         }},
        {"the carried item sent back (6076)",
         [this] {
             Carry(kOwnSlot, Item("Elixir", kGiven, kKindElixir));
             NoteCarriedSent();  // a guild storage request sent it
             SwordArrives();
             Message(6076);
         }},
        {"a right click",
         [this] {
             Carry(kOwnSlot, Item("Elixir", kGiven, kKindElixir));
             SwordArrives();
             RightClickPlay();
         }},
    };
    for (const bool bagFull : {false, true}) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(route.what) + (bagFull ? ", no free slot" : ""));
            Restart();
            clock_.Advance(1000);
            for (int32_t slot = 0; bagFull && slot < static_cast<int32_t>(kBagSlotCount); ++slot) {
                if (slot != kOwnSlot)
                    ItemTables.BagSlots[static_cast<size_t>(slot)] = Item("Stone", 1000 + slot, kKindWeapon);
            }
            route.give();
            EXPECT_EQ(ItemTables.BagSlots[kOwnSlot].Serial(), kNewcomer);
            EXPECT_EQ(Seen(kNewcomer), 1);
            const bool beyond = bagFull && route.beyondWhenFull;
            EXPECT_EQ(Seen(kGiven), beyond ? 0 : 1);
            EXPECT_EQ(ItemTables.BagBeyondSlots.size(), beyond ? 1u : 0u);
            EXPECT_EQ(ItemTables.CarriedItemActive, bagFull && !beyond) << "only a full bag leaves it on the mouse";
            EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
            // Once a slot is free again, the bag takes it back.
            EmptyBagSlot(ItemTables.BagSlots[20]);
            RightClickPlay();
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            EXPECT_EQ(Seen(kGiven), 1);
        }
    }
}

// A belt potion used, the server's word moves a same-named potion of the bag onto the belt: only while
// the belt slot is free and the refill lies where it was chosen. Each item is seen once.
TEST_F(ItemGivenBackTest, ABeltRefillNeverWritesOverOrDoublesAnItem) {
    constexpr int32_t kBelt = 0, kRefillSlot = 20, kOtherSlot = 21;
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        int32_t onBelt;      // the belt slot's serial after the answer, 0 empty
        int32_t refillSlot;  // where the refill is seen, -1 on the mouse
    } cases[] = {
        {"nothing", [] {}, 2, kBelt},
        {"a 200 fills the belt slot",
         [this] {
             ItemTables.StdItemTable[0].SetKind(0);
             SwordArrives();
         },
         kNewcomer, kRefillSlot},
        {"the refill picked up", [this] { dialogs_.dlg.DItemGrid->OnGridSelect(dialogs_.dlg.DItemGrid, 6, 1, 0); }, 0,
         -1},
        {"the refill moved to another slot",
         [this] {
             dialogs_.dlg.DItemGrid->OnGridSelect(dialogs_.dlg.DItemGrid, 6, 1, 0);
             dialogs_.dlg.DItemGrid->OnGridSelect(dialogs_.dlg.DItemGrid, 7, 1, 0);
         },
         0, kOtherSlot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        clock_.Advance(1000);
        ItemTables.BagSlots[kBelt] = Item("Potion", 1);
        ItemTables.BagSlots[kRefillSlot] = Item("Potion", 2);
        form_->ItemsArea().UseBagItem(kBelt);
        ASSERT_EQ(TakeSent().size(), 1u);
        c.meanwhile();
        Message(635);
        EXPECT_EQ(ItemTables.BagSlots[kBelt].Serial(), c.onBelt);
        if (c.refillSlot >= 0) EXPECT_EQ(ItemTables.BagSlots[static_cast<size_t>(c.refillSlot)].Serial(), 2);
        else EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 2);
        EXPECT_EQ(Seen(2), 1);
        EXPECT_EQ(Seen(1), 0);
    }
}

}  // namespace
