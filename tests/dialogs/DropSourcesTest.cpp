// Where a carried item may be dropped: every window that takes items from the bag takes them only
// from the bag and the belt. An item carried out of a storage or a crafting window stays on the mouse,
// nothing is sent, and no refusal or close of the window puts it into the bag.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/DrinkFixture.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/state/StateWindow.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq::test {
namespace {

constexpr uint8_t kPotion = 0, kWeapon = 6, kIngredient = 8, kBundle = 31, kWine = 60;

class DropSourcesTest : public DrinkFixture {
protected:
    struct Target {
        const char* what;
        uint8_t kind;                  // an item that the target takes by its kind
        bool beltItems;                // the target takes belt items too
        std::function<void()> drop;    // the click with the item carried
        std::function<void()> settle;  // the server's refusal or the window's close
    };

    std::vector<Target> Targets() {
        return {
            {"consignment grid", kPotion, true, [this] { dlg.SellOffWindow().DSellOffItemGridGridSelect(0, 0); },
             [this] { Message(23005); }},
            {"refine slot", kWeapon, true, [this] { dlg.ItemsUp().DItemsUpBelt1Click(0); },
             [this] { dlg.ItemsUp().DItemsUpCloseClick(); }},
            {"wine place", kWine, true, [this] { Invitation().DPDrink1Click(1); },
             [this] { Invitation().DPleaseDrinkExitClick(); }},
            {"brewing slot", kIngredient, true, [this] { Desk().DBMateriaClick(0); },
             [this] { Desk().DMakeWineDeskCloseClick(); }},
            {"chat", kPotion, false, [this] { dlg.ReturnCarriedItemFromChat(); }, [] {}},
            {"ground", kPotion, true, [this] { dlg.DBackgroundBackgroundClick(dlg.DBackground); }, [] {}},
            {"belt", kPotion, true, [this] { dlg.Belt().DBelt1Click(dlg.DBelt1); }, [] {}},
            {"belt's empty slot, double click", kBundle, true, [this] { BeltDoubleClick(); }, [this] { Message(636); }},
            {"bag's empty cell, Ctrl and double click", kPotion, true, [this] { CtrlDoubleClickBag(); }, [] {}},
            {"weapon slot", kWeapon, true, [this] { dlg.StateWindow().DSWWeaponClick(dlg.DSWWeapon); },
             [this] { Message(616); }},
        };
    }

    // The double click of an empty belt slot uses a carried bundle; use requests are 380 ms apart.
    void BeltDoubleClick() {
        clock_.Advance(400);
        dlg.Belt().DBelt1DblClick(dlg.DBelt1);
    }
    // Ctrl and a double click on an empty bag cell store the carried item in the bag.
    void CtrlDoubleClickBag() {
        Input.CtrlHeld = true;
        dlg.DItemGrid->SelectedCol = dlg.DItemGrid->SelectedRow = 0;
        dlg.ItemBag().DItemGridDblClick();
        Input.CtrlHeld = false;
    }

    // Each window open, as the server opens it.
    void OpenWindows() {
        Message(23001, kNpc);
        Message(20057);
        Plain(20079, 0, 0, 2, 1, "Brewer");
        Plain(20103, 0, 0, 0, 0, "Desk");
        TakeSent();
    }
    // An empty bag and no put-on waiting, so that one case's item cannot meet the next.
    static void Fresh() {
        ItemTables.BagSlots.fill(TClientItem{});
        ItemWaits.PendingEquipItem = TMovingItem{};
    }
};

TEST_F(DropSourcesTest, AnItemFromAStorageOrAnotherWindowStaysOnTheMouse) {
    OpenWindows();
    // Guild storage (both grids), NPC storage, the star window's item slot, a deal slot.
    const int32_t sources[] = {200, 250, 150, 99, -20};
    for (const Target& target : Targets()) {
        for (int32_t source : sources) {
            SCOPED_TRACE(testing::Message() << target.what << " from " << source);
            Fresh();
            Carry(source, Item("Stored", 900, target.kind));
            target.drop();
            ExpectNothingSent();
            target.settle();
            TakeSent();
            EXPECT_TRUE(ItemTables.CarriedItemActive);
            EXPECT_EQ(ItemTables.CarriedItem.Index, source);
            EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 900);
            EXPECT_FALSE(InBag("Stored", 900));
        }
    }
}

TEST_F(DropSourcesTest, ABagOrBeltItemIsTaken) {
    // Each case its own item: a drop's record waits on, and an item it names goes out in no other request.
    int32_t serial = 901;
    for (const Target& target : Targets()) {
        for (int32_t source : {2, 7}) {
            if (source == 2 && !target.beltItems) continue;
            SCOPED_TRACE(testing::Message() << target.what << " from " << source);
            OpenWindows();
            Fresh();
            Carry(source, Item("Held", serial++, target.kind));
            target.drop();
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            target.settle();
            TakeSent();
        }
    }
}

}  // namespace
}  // namespace vq::test
