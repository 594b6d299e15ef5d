// The refine window, the invitation and the brewing desk from the wire and the input events: what a
// request sent stays in the slots until its answer (no swap, no second request) or a close (which shows
// it again in the bag while the request waits), an answer uses up only what its request sent, and leaving play ends the hold. The server's bag messages
// (200, 201, 202, 709) take an item they name out of the slots, its new values (203) show there, and a
// late answer still spends in the bag what its request sent; a list of the server's that puts the
// carried item back in its slot (20059, 621) leaves it seen once.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/DrinkFixture.h"
#include "lib/GateCodec.h"
#include "platform/window/WindowEvent.h"
#include "world/ItemSlots.h"

namespace vq::test {
namespace {

class CraftHoldsTest : public DrinkFixture {
protected:
    // One window: opened by the server, its slots with the item kind each takes, a click on a slot,
    // the input that sends its request, its close and the request's answer from the wire.
    struct Window {
        const char* what;
        std::function<void()> open;
        std::function<std::span<TClientItem>()> slots;
        std::vector<uint8_t> kinds;
        std::function<void(size_t)> click;
        std::function<void()> send;
        uint16_t request;
        std::function<void()> close;
        std::function<void()> answer;
        // The window sends again only once its last request is answered or its answer time ran out.
        bool oneAtATime = false;
    };

    std::vector<Window> Windows() {
        return {
            {"refine window", [this] { Message(20057); }, [] { return std::span<TClientItem>(ItemExtras.RefineSlots); },
             {0, 0, 0}, [this](size_t k) { dlg.ItemsUp().DItemsUpBelt1Click(k); }, [this] { dlg.ItemsUp().DItemsUpOkClick(); },
             20058, [this] { dlg.ItemsUp().DItemsUpCloseClick(); }, [this] { Plain(20059, 0, 0, 0, 0); }},
            {"invitation", [this] { Plain(20079, 0, 0, 2, 0, "Host"); },
             [] { return std::span<TClientItem>(ItemExtras.OfferedWines); }, {60, 60},
             [this](size_t p) { Invitation().DPDrink1Click(p); }, [this] { Invitation().DPleaseDrinkDrinkClick(); }, 20088,
             [this] { Invitation().DPleaseDrinkExitClick(); }, [this] { Message(20089); }, true},
            {"brewing desk", [this] { Plain(20103, 0, 1, 0, 0, "Healer"); },
             [] { return std::span<TClientItem>(ItemExtras.MedicinalSlots); }, {14, 60, 12},
             [this](size_t t) { Desk().DBDrugClick(t); },
             [this] {
                 Desk().DStartMakeWineClick();
                 Frames(dlg.DWMakeWineDesk, 19);
             },
             20104, [this] { Desk().DMakeWineDeskCloseClick(); }, [this] { Plain(20106, 0, 1, 0, 0); }, true},
        };
    }

    // Lays an item named `name` with serial first + i into every slot i, from the bag's grid.
    void LayAll(const Window& w, int32_t first, const std::string& name = "Thing") {
        for (size_t i = 0; i < w.kinds.size(); ++i) {
            Carry(10, Item(name, first + int32_t(i), w.kinds[i]));
            w.click(i);
            ASSERT_FALSE(ItemTables.CarriedItemActive) << "slot " << i;
        }
    }
    // Runs a step for every window, each with serials of its own from `first`.
    void ForEachWindow(const std::function<void(const Window&, int32_t)>& step) {
        int32_t first = 100;
        for (const Window& w : Windows()) {
            SCOPED_TRACE(w.what);
            first += 100;
            step(w, first);
        }
    }
    // Opens the window, lays its items and sends its request, which is the one request sent.
    void LayAndSend(const Window& w, int32_t first) {
        w.open();
        LayAll(w, first);
        w.send();
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, w.request);
    }
    // Where the client shows an item: the bag, the equipment, the three windows' slots and the mouse.
    static int Seen(int32_t serial) {
        int seen = 0;
        const auto count = [&](std::span<const TClientItem> slots) {
            for (const TClientItem& s : slots) seen += !s.IsEmpty() && s.Serial() == serial;
        };
        count(ItemTables.BagSlots);
        count(ItemTables.EquipSlots);
        count(ItemExtras.RefineSlots);
        count(ItemExtras.OfferedWines);
        count(ItemExtras.WineSlots);
        count(ItemExtras.MedicinalSlots);
        if (ItemTables.CarriedItemActive) count(std::span<const TClientItem>(&ItemTables.CarriedItem.Item, 1));
        return seen;
    }
    static bool Held(std::span<const TClientItem> slots, int32_t serial) {
        for (const TClientItem& s : slots)
            if (!s.IsEmpty() && s.Serial() == serial) return true;
        return false;
    }
};

// Sent, the slots take no swap and no take and the window sends nothing more. A close shows the sent
// items again in the bag while the request waits: the window may send again (the invitation and the
// desk once that request is answered), each request keeps its own record, and each late answer spends
// its own request's items wherever they show.
TEST_F(CraftHoldsTest, ARequestsItemsStayInTheSlotsUntilItsAnswerOrAClose) {
    ForEachWindow([this](const Window& w, int32_t first) {
        LayAndSend(w, first);
        Carry(11, Item("Other", 99, w.kinds[0]));
        w.click(0);
        EXPECT_EQ(w.slots()[0].Serial(), first) << "no swap";
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 99);
        ItemTables.CarriedItemActive = false;
        w.click(0);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "no take";
        w.send();
        ExpectNothingSent();

        w.close();
        for (size_t i = 0; i < w.kinds.size(); ++i) {
            EXPECT_TRUE(InBag("Thing", first + int32_t(i))) << "shown again";
            EXPECT_EQ(Seen(first + int32_t(i)), 1);
        }
        if (w.oneAtATime) {
            // Nothing goes out until the first request is answered; its answer spends its own items, and
            // what was laid meanwhile goes back to the bag with the close.
            w.open();
            LayAll(w, first + 50);
            w.send();
            ExpectNothingSent();
            w.answer();
            w.close();
            for (size_t i = 0; i < w.kinds.size(); ++i) {
                EXPECT_EQ(Seen(first + int32_t(i)), 0) << "the late answer spends its own items";
                EXPECT_EQ(Seen(first + 50 + int32_t(i)), 1) << "the items laid meanwhile shown once";
            }
        } else {
            LayAndSend(w, first + 50);
            w.answer();
            for (size_t i = 0; i < w.kinds.size(); ++i) {
                EXPECT_EQ(Seen(first + int32_t(i)), 0) << "the late answer spends its own items";
                EXPECT_EQ(Seen(first + 50 + int32_t(i)), 1) << "the next request's wait on";
            }
            w.answer();
            for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + 50 + int32_t(i)), 0);
        }

        w.open();
        LayAll(w, first + 80);
        EXPECT_TRUE(Held(w.slots(), first + 80)) << "the answers have freed the slots";
        w.close();
        EXPECT_TRUE(InBag("Thing", first + 80)) << "nothing was sent";
    });
}

// The server's closes show the sent items again in the bag too: the drinking's end (20087), a new
// invitation (20079) and the desk opened in the other mode (20103); the late answer then uses them up.
TEST_F(CraftHoldsTest, TheServersClosesShowWhatWasSentUntilTheAnswer) {
    const std::vector<Window> windows = Windows();
    const struct {
        const char* what;
        const Window& window;
        std::function<void()> close;
    } closes[] = {
        {"20087", windows[1], [this] { Message(20087); }},
        {"20079", windows[1], [this] { Plain(20079, 0, 0, 2, 0, "Host"); }},
        {"20103 for wine", windows[2], [this] { Plain(20103, 0, 0, 0, 0, "Healer"); }},
    };
    int32_t first = 100;
    for (const auto& c : closes) {
        SCOPED_TRACE(c.what);
        first += 100;
        LayAndSend(c.window, first);
        c.close();
        for (size_t i = 0; i < c.window.kinds.size(); ++i) {
            EXPECT_TRUE(InBag("Thing", first + int32_t(i))) << i;
            EXPECT_EQ(Seen(first + int32_t(i)), 1) << i;
        }
        c.window.answer();
        for (size_t i = 0; i < c.window.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), 0) << i;
    }
}

// Leaving play ends the hold (the server sends the bag anew on entering play): the slots are empty, and
// the window takes items and sends its request again.
TEST_F(CraftHoldsTest, LeavingPlayEndsTheHold) {
    form_->CreateScenes();
    ForEachWindow([this](const Window& w, int32_t first) {
        LayAndSend(w, first);
        form_->ConfirmLogout();
        form_->ResetForSelection();
        TakeSent();
        for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), 0) << i;
        LayAndSend(w, first + 50);
        w.answer();
    });
}

// An answer with no request waiting uses nothing up: every laid item is still seen once.
TEST_F(CraftHoldsTest, AnAnswerNoRequestWaitsForLosesNoItem) {
    ForEachWindow([this](const Window& w, int32_t first) {
        w.open();
        LayAll(w, first);
        w.answer();
        for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), 1) << i;
        w.close();
        for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_TRUE(InBag("Thing", first + int32_t(i))) << i;
    });
}

// The server's word on the bag: an item that a bag list (201) or a new item (200) names leaves the
// window's slot and shows in the bag alone, and one it takes away (202, 709) shows nowhere; closing the
// window then gives back nothing twice.
TEST_F(CraftHoldsTest, TheServersBagMessagesTakeTheItemOutOfTheSlots) {
    const struct {
        const char* what;
        std::function<void(int32_t first, size_t count)> send;
        bool inBag;
    } messages[] = {
        {"201", [this](int32_t first, size_t count) {
             std::string bag;
             for (size_t i = 0; i < count; ++i) bag += tools::GateSixBitEncode(ItemRecord(1, first + int32_t(i))) + "/";
             Plain(201, 0, 0, 0, 0, bag);
         }, true},
        {"200", [this](int32_t first, size_t count) {
             for (size_t i = 0; i < count; ++i) Message(200, 0, 0, 0, ItemRecord(1, first + int32_t(i)));
         }, true},
        {"202", [this](int32_t first, size_t count) {
             for (size_t i = 0; i < count; ++i) Message(202, 0, 0, 0, ItemRecord(1, first + int32_t(i)));
         }, false},
        {"709", [this](int32_t first, size_t count) {
             std::string named;
             for (size_t i = 0; i < count; ++i) named += "Blade/" + std::to_string(first + int32_t(i)) + "/";
             Message(709, 0, 0, 0, named);
         }, false},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.what);
        ForEachWindow([&](const Window& w, int32_t first) {
            w.open();
            LayAll(w, first, "Blade");
            m.send(first, w.kinds.size());
            for (size_t i = 0; i < w.kinds.size(); ++i) {
                EXPECT_EQ(Seen(first + int32_t(i)), m.inBag ? 1 : 0) << i;
                EXPECT_EQ(InBag("Blade", first + int32_t(i)), m.inBag) << i;
            }
            w.close();
            for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), m.inBag ? 1 : 0) << i;
            ItemTables.BagSlots.fill(TClientItem{});
        });
    }
}

// An item the player took out of a slot onto the mouse is the bag's on the server: taken away (202,
// 709), it leaves the mouse.
TEST_F(CraftHoldsTest, AnItemTakenAwayLeavesTheMouseItWasTakenOntoFromASlot) {
    const struct {
        const char* what;
        std::function<void(int32_t serial)> send;
    } messages[] = {
        {"202", [this](int32_t serial) { Message(202, 0, 0, 0, ItemRecord(1, serial)); }},
        {"709", [this](int32_t serial) { Message(709, 0, 0, 0, "Blade/" + std::to_string(serial) + "/"); }},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.what);
        ForEachWindow([&](const Window& w, int32_t first) {
            w.open();
            LayAll(w, first, "Blade");
            w.click(0);
            ASSERT_TRUE(ItemTables.CarriedItemActive);
            m.send(first);
            EXPECT_EQ(Seen(first), 0);
            w.close();
            ItemTables.BagSlots.fill(TClientItem{});
        });
    }
}

// A bag list (201) between the request and its answer shows the sent items in the bag, where the
// player may pick one up; the late answer still spends them, out of the bag, the slots and the mouse.
TEST_F(CraftHoldsTest, TheAnswerSpendsTheSentItemsWhereABagListPutThem) {
    ForEachWindow([this](const Window& w, int32_t first) {
        w.open();
        LayAll(w, first, "Blade");
        w.send();
        TakeSent();
        std::string bag;
        for (size_t i = 0; i < w.kinds.size(); ++i) bag += tools::GateSixBitEncode(ItemRecord(1, first + int32_t(i))) + "/";
        Plain(201, 0, 0, 0, 0, bag);
        // The player picks the first up out of the bag and lays it in the freed first slot, which takes
        // it where its kind fits (the refine slot does; it holds it again as sent).
        for (size_t slot = 0; slot < ItemTables.BagSlots.size(); ++slot) {
            if (ItemTables.BagSlots[slot].Serial() != first) continue;
            Carry(int32_t(slot), ItemTables.BagSlots[slot]);
            ItemTables.BagSlots[slot] = TClientItem{};
        }
        w.click(0);
        for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), 1) << i;
        w.answer();
        for (size_t i = 0; i < w.kinds.size(); ++i) EXPECT_EQ(Seen(first + int32_t(i)), 0) << i;
        w.close();
    });
}

// An item's new values (203) show where the item lies: in a window's slot, as in the bag.
TEST_F(CraftHoldsTest, AnItemsNewValuesShowInTheSlotsThatHoldIt) {
    ForEachWindow([this](const Window& w, int32_t first) {
        w.open();
        LayAll(w, first, "Blade");
        for (size_t i = 0; i < w.kinds.size(); ++i) {
            std::string record = ItemRecord(1, first + int32_t(i));
            record[6] = char(0x34);  // durability 0x1234
            record[7] = char(0x12);
            Message(203, 0, 0, 0, record);
            EXPECT_EQ(w.slots()[i].Durability(), 0x1234) << i;
        }
        w.close();
        ItemTables.BagSlots.fill(TClientItem{});
    });
}


// The item on the mouse, taken out of a refine slot or off the equipment, is put back in that slot by
// the server's list: it shows there alone, and a right click finds nothing left to put back.
TEST_F(CraftHoldsTest, AListThatPutsTheCarriedItemBackShowsItOnce) {
    const auto refineRecord = [](const TClientItem& item) {
        const auto bytes = item.ToBytes();
        return tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end()));
    };
    const TClientItem blade = Item("Blade", 7);
    const struct {
        const char* what;
        int32_t index;
        std::function<void()> list;
        const TClientItem& slot;
    } cases[] = {
        {"refine slot (20059)", -41,
         [&] {
             Message(20057);
             Plain(20059, 0, 0, 0, 0, refineRecord(blade));
         },
         ItemExtras.RefineSlots[0]},
        {"weapon slot (621)", -2, [&] { Plain(621, 0, 0, 0, 0, "1/" + tools::GateSixBitEncode(ItemRecord(1, 7))); },
         ItemTables.EquipSlots[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemExtras.RefineSlots.fill(TClientItem{});
        ItemTables.EquipSlots.fill(TClientItem{});
        Carry(c.index, blade);
        c.list();
        EXPECT_EQ(Seen(7), 1);
        form_->PlayerInput().FormMouseDown(window::MouseButton::Right, window::kRightButton, 400, 300);
        EXPECT_EQ(Seen(7), 1);
        EXPECT_EQ(c.slot.Serial(), 7);
    }
}

// The refine answer lays an item the bag shows (a bag list came between the request and its answer):
// the item is shown in its slot alone.
TEST_F(CraftHoldsTest, TheRefineAnswerShowsAnItemOfTheBagOnce) {
    Message(20057);
    PutBagItem(Item("Blade", 7), -1);
    const auto bytes = Item("Blade", 7).ToBytes();
    Plain(20059, 0, 0, 0, 0, tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end())));
    EXPECT_EQ(Seen(7), 1);
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), 7);
}

}  // namespace
}  // namespace vq::test
