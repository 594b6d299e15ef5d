// Every way a window closes runs its own close step: the NPC's say text, whichever way it goes, shows
// the hero's icon again; Esc closes the star window as its X does. Driven from the wire and from the
// window system's key and mouse events.

#include <functional>
#include <string>

#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/social/GuildWindow.h"
#include "platform/window/VirtualKey.h"
#include "world/MShareItems.h"

using namespace vq;

namespace {

constexpr int32_t kHero = 77;
constexpr int32_t kNpc = 301;

class WindowCloseStepsTest : public test::PlayInputWindowsFixture {
protected:
    void Wire(const test::MsgFields& f, const std::string& body = {}) { Form().DecodePacket(test::Payload(f, body)); }

    // A left click in the middle of a control, as the window system gives it.
    void ClickOn(const engine::TEngDConTrol& control) {
        const int x = control.AbsoluteX(control.Left) + control.Width / 2;
        const int y = control.AbsoluteY(control.Top) + control.Height / 2;
        Event(window::EventKind::MouseMove, x, y);
        Event(window::EventKind::MouseDown, x, y, window::kLeftButton);
        Event(window::EventKind::MouseUp, x, y);
    }
    void PressEsc() {
        window::WindowEvent event;
        event.kind = window::EventKind::KeyDown;
        event.key = window::kVkEscape;
        Form().HandleWindowEvent(event);
    }
};

}  // namespace

// The hero is out and the NPC talks: his say text hides the hero's icon, and every way the text goes
// (by itself or through the window that took its place) shows the icon again.
TEST_F(WindowCloseStepsTest, EveryWayTheSayTextClosesShowsTheHerosIconAgain) {
    struct Case {
        const char* way;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"its X", [&] { ClickOn(*dlg_.DMerchantDlgClose); }},
        {"Esc", [&] { PressEsc(); }},
        {"the lost items' X",
         [&] {
             Wire({msgid::kLostItems, kNpc, 1, 1});
             ASSERT_TRUE(dlg_.DLostItem->Visible);
             EXPECT_FALSE(dlg_.DHeroIcon->Visible) << "the list stands in the say text's place";
             ClickOn(*dlg_.DLostItemClose);
             EXPECT_FALSE(dlg_.DLostItem->Visible);
         }},
        {"Esc on the lost items",
         [&] {
             Wire({msgid::kLostItems, kNpc, 1, 1});
             ClickOn(*dlg_.DLostItem);
             PressEsc();
             EXPECT_FALSE(dlg_.DLostItem->Visible);
         }},
        {"the goods menu's X",
         [&] {
             Wire({msgid::kGoodsList, kNpc});
             ASSERT_TRUE(dlg_.DMenuDlg->Visible);
             EXPECT_FALSE(dlg_.DHeroIcon->Visible);
             ClickOn(*dlg_.DMenuClose);
             EXPECT_FALSE(dlg_.DMenuDlg->Visible);
         }},
        {"Esc on the goods menu",
         [&] {
             Wire({msgid::kGoodsList, kNpc});
             PressEsc();
             EXPECT_FALSE(dlg_.DMenuDlg->Visible);
         }},
        {"the storage's X",
         [&] {
             Wire({msgid::kStorageItems, kNpc});
             ASSERT_TRUE(dlg_.DStorage->Visible);
             ClickOn(*dlg_.DbtCloseStorage);
         }},
        {"Esc on the storage", [&] { Wire({msgid::kStorageItems, kNpc}), PressEsc(); }},
        {"the server's close (644)", [&] { Wire({msgid::kNpcClose}); }},
        {"the server's hiding of the text (6048)", [&] { Wire({msgid::kMerchantHide}); }},
        {"walking away",
         [&] {
             player_->CellX = kPlayerX + 8;
             Frame();
         }},
    };
    Wire({msgid::kHeroAppear, kHero, 1, 1});
    ASSERT_NE(Actors.CompanionActor, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        player_->CellX = kPlayerX;
        Wire({msgid::kNpcSay, kNpc}, "/hello");
        ASSERT_TRUE(dlg_.DMerchantDlg->Visible);
        ASSERT_FALSE(dlg_.DHeroIcon->Visible);
        c.close();
        EXPECT_FALSE(dlg_.DMerchantDlg->Visible);
        EXPECT_TRUE(dlg_.DHeroIcon->Visible);
        dlg_.DItemBag->SetVisible(false);
    }
}

// A window of the NPC's that closes while his say text shows leaves the icon hidden under the text; with
// no hero out, nothing shows it.
TEST_F(WindowCloseStepsTest, TheIconStaysHiddenUnderTheSayTextAndWithoutAHero) {
    Wire({msgid::kNpcSay, kNpc}, "/hello");
    ClickOn(*dlg_.DMerchantDlgClose);
    EXPECT_FALSE(dlg_.DHeroIcon->Visible) << "no hero";

    Wire({msgid::kHeroAppear, kHero, 1, 1});
    Wire({msgid::kNpcSay, kNpc}, "/hello");
    Wire({msgid::kStorageOpen, kNpc});
    ASSERT_TRUE(dlg_.DMerchantDlg->Visible) << "the storage opened beside the text";
    ClickOn(*dlg_.DbtCloseStorage);
    EXPECT_FALSE(dlg_.DStorage->Visible);
    EXPECT_FALSE(dlg_.DHeroIcon->Visible);
}

// Esc closes the star window as its X does: hidden, the items laid in its slots back in the bag, nothing
// sent.
TEST_F(WindowCloseStepsTest, EscClosesTheStarWindowAsItsXDoes) {
    TClientItem sword;
    sword.Std.SetName("sword");
    sword.SetSerial(41);
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "X");
        ItemTables.BagSlots.fill(TClientItem{});
        Wire({msgid::kAddstarOpen});
        ASSERT_TRUE(dlg_.DWinAddstar->Visible);
        ItemExtras.AddstarSlots[0] = sword;
        TakeIdents();
        if (byEsc) {
            PressEsc();
        } else {
            ClickOn(*dlg_.DbtCloseAddstar);
        }
        EXPECT_FALSE(dlg_.DWinAddstar->Visible);
        EXPECT_TRUE(ItemExtras.AddstarSlots[0].IsEmpty());
        int32_t inBag = 0;
        for (const TClientItem& item : ItemTables.BagSlots) inBag += item.Serial() == 41 ? 1 : 0;
        EXPECT_EQ(inBag, 1);
        EXPECT_TRUE(TakeIdents().empty());
    }
}

// Esc closes the guild window and another player's state window as their X do: the guild's chat page
// goes back to its notices, and the item hints speak of the player's own items again.
TEST_F(WindowCloseStepsTest, EscClosesTheGuildAndAnotherPlayersStateAsTheirXDo) {
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "X");
        dlg_.DGuildDlg->SetVisible(true);
        dlg_.Guild().GuildChatPage = true;
        byEsc ? PressEsc() : ClickOn(*dlg_.DGDClose);
        EXPECT_FALSE(dlg_.DGuildDlg->Visible);
        EXPECT_FALSE(dlg_.Guild().GuildChatPage);

        dlg_.DUserState1->SetVisible(true);
        ItemExtras.ItemHintOwner = 2;
        byEsc ? PressEsc() : ClickOn(*dlg_.DCloseUS1);
        EXPECT_FALSE(dlg_.DUserState1->Visible);
        EXPECT_EQ(ItemExtras.ItemHintOwner, 1);
    }
}
