// The minimap from the main form's side: the server's two answers through the decoder, the V and Tab
// keys (Tab not while the server froze the player), and the new map's minimap asked for while the
// window is open.
#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowEvent.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

using namespace vq;

namespace {

class PlayInputMiniMapTest : public test::PlayInputDialogFixture {
protected:
    void SetUp() override {
        test::PlayInputDialogFixture::SetUp();
        TakeIdents();
    }
    void Server(uint16_t ident, int32_t param = 0, std::string_view body = {}) {
        Form().DecodePacket(test::Payload({ident, 0, param, 0, 0}, body));
    }
    // A key as the window gives it.
    void WindowKey(uint16_t key) {
        window::WindowEvent event;
        event.kind = window::EventKind::KeyDown;
        event.key = key;
        Form().HandleWindowEvent(event);
    }
};

}  // namespace

TEST_F(PlayInputMiniMapTest, TheServersAnswersShowAndHideIt) {
    // The guard as an answer at the current tick leaves it.
    const auto answeredNow = [&] {
        TickGuard guard;
        guard.Release(clock_.NowMs());
        return guard;
    };
    Guards.RequestGuardTick.Lock(clock_.NowMs(), 1000);
    Server(710, 5);
    EXPECT_TRUE(WorldInfo.MiniMapShown);
    EXPECT_TRUE(dlg_.DWMiniMap->Visible);
    EXPECT_EQ(WorldInfo.MiniMapNumber, 4);
    EXPECT_EQ(Guards.RequestGuardTick, answeredNow()) << "an answer frees the guard";

    // No map number: only the guard moves.
    clock_.Advance(10);
    Server(710, 0);
    EXPECT_EQ(WorldInfo.MiniMapNumber, 4);
    EXPECT_EQ(Guards.RequestGuardTick, answeredNow());

    clock_.Advance(10);
    Server(711);
    EXPECT_EQ(WorldInfo.MiniMapNumber, -1);
    EXPECT_FALSE(dlg_.DWMiniMap->Visible);
    EXPECT_EQ(Guards.RequestGuardTick, answeredNow());
    ASSERT_FALSE(Form().DrawScreen().ChatLines.empty());
    EXPECT_EQ(Form().DrawScreen().ChatLines.back().Text, GbkText(u8"没有可用的地图."));
}

TEST_F(PlayInputMiniMapTest, VAsksOpensAndCloses) {
    Key('V');
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033});
    EXPECT_EQ(WorldInfo.MiniMapMode, 1);
    // The button leaves the guard open: a second press asks again.
    Key('V');
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033});
    Server(710, 1);
    ASSERT_TRUE(dlg_.DWMiniMap->Visible);
    Key('V');
    EXPECT_FALSE(dlg_.DWMiniMap->Visible);
    EXPECT_FALSE(WorldInfo.MiniMapShown);
    EXPECT_TRUE(TakeIdents().empty());
}

TEST_F(PlayInputMiniMapTest, TabWorksTheQuestButton) {
    WindowKey(window::kVkTab);
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033}) << "a hidden minimap is asked for";
    Server(710, 1);
    WindowKey(window::kVkTab);
    EXPECT_EQ(WorldInfo.MiniMapMode, 2);
    WindowKey(window::kVkTab);
    EXPECT_FALSE(dlg_.DWMiniMap->Visible);
    // Outside play Tab is only the dialog key.
    Actors.PlayerActor = nullptr;
    WindowKey(window::kVkTab);
    EXPECT_TRUE(TakeIdents().empty());
    Actors.PlayerActor = player_;
}

TEST_F(PlayInputMiniMapTest, TabDoesNothingWhileThePlayerIsFrozen) {
    Server(6071);
    WindowKey(window::kVkTab);
    EXPECT_TRUE(TakeIdents().empty()) << "a hidden minimap is not asked for";
    Server(710, 1);
    const int32_t mode = WorldInfo.MiniMapMode;
    WindowKey(window::kVkTab);
    EXPECT_EQ(WorldInfo.MiniMapMode, mode) << "the open minimap does not grow";
    EXPECT_TRUE(dlg_.DWMiniMap->Visible);
    EXPECT_TRUE(TakeIdents().empty());
}

TEST_F(PlayInputMiniMapTest, ANewMapAsksForItsMiniMapWhileTheWindowIsOpen) {
    Server(51, 60, "other");
    EXPECT_TRUE(TakeIdents().empty()) << "a hidden minimap stays hidden";
    Server(710, 3);
    Server(51, 60, "other");
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033});
    EXPECT_EQ(WorldInfo.MiniMapNumber, -1);
}

TEST_F(PlayInputMiniMapTest, ARightPressOnTheLargeViewUsesTheWornCharmOnTheChosenCell) {
    dlg_.DWMiniMap->Visible = true;
    WorldInfo.LargeMapHover = true;
    WorldInfo.LargeMapCellX = 12;
    WorldInfo.LargeMapCellY = 34;
    TClientItem& charm = ItemTables.EquipSlots[9];
    charm.Std.SetName("charm");
    charm.Std.SetShape(6);
    const auto press = [&](window::ShiftState held) {
        PlayerInput().FormMouseDown(window::MouseButton::Right, held, 700, 50);
        return Requests();
    };
    const std::vector<test::EncodedRequest> sent = press(window::kRightButton);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1061);
    EXPECT_EQ(sent[0].header.recog, 12);
    EXPECT_EQ(sent[0].header.param, 34);
    // Another charm, or no cell under the mouse: the press goes its usual way.
    TakeIdents();
    charm.Std.SetShape(5);
    for (const auto& r : press(window::kRightButton)) EXPECT_NE(r.header.ident, 1061);
    charm.Std.SetShape(6);
    WorldInfo.LargeMapHover = false;
    for (const auto& r : press(window::kRightButton)) EXPECT_NE(r.header.ident, 1061);
}

TEST_F(PlayInputMiniMapTest, TheSmallViewsReadOutClearsWhenTheMouseLeavesTheWindows) {
    WorldInfo.MiniMapCellX = 5;
    WorldInfo.MiniMapCellY = 6;
    PlayerInput().FormMouseMove(0, 300, 200);
    EXPECT_EQ(WorldInfo.MiniMapCellX, 0);
    EXPECT_EQ(WorldInfo.MiniMapCellY, 0);
}
