// The 5 ms mouse timer: automatic pick-up, the repeated attack on the target and on the ground, and
// the belt shown during a fight.
#include "PlayInputFixture.h"
#include "core/EdChat.h"
#include "dialogs/FState.h"
#include "platform/forms/FormManager.h"
#include "platform/window/VirtualKey.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

class PlayInputTimerTest : public test::PlayInputFixture {
protected:
    void Drop(int32_t x, int32_t y, std::string name) {
        auto item = std::make_unique<TDropItem>();
        item->x = x;
        item->y = y;
        item->name = std::move(name);
        ItemTables.GroundItems.push_back(std::move(item));
    }
};

}  // namespace

TEST_F(PlayInputTimerTest, AutomaticPickUpAsksForEveryItemUntilAFilteredOne) {
    player_->Option.AutoPickup = 1;
    Drop(kPlayerX, kPlayerY, "a");
    Drop(kPlayerX, kPlayerY, "b");
    Drop(kPlayerX + 1, kPlayerY, "c");
    PlayerInput().MouseTimerTimer();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{1001, 1001}));
    clock_.Advance(200);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(TakeIdents().empty()) << "at most every 200 ms";

    Texts.ItemFilterList.push_back({"a", {0, 0, 1}});
    clock_.Advance(1);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(TakeIdents().empty()) << "a filtered item stops the scan";
}

TEST_F(PlayInputTimerTest, TheTargetIsAttackedAgainUntilItDies) {
    TActor& deer = Add(20, kPlayerX + 1, kPlayerY, 95, "deer");
    Actors.TargetActor = &deer;
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3014}));
    Answer();
    clock_.Advance(1200);
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3014}));
    deer.Dead = true;
    PlayerInput().MouseTimerTimer();
    EXPECT_EQ(Actors.TargetActor, nullptr);

    // A player is attacked again only with the option that needs no Shift.
    TActor& bob = Add(21, kPlayerX, kPlayerY + 1, 0, "bob");
    Actors.TargetActor = &bob;
    Answer();
    clock_.Advance(1200);
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    EXPECT_TRUE(TakeIdents().empty());
    player_->Option.NoShift = 1;
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3014}));
}

// With no button held the timer moves the still mouse again: the creature under it is the one the
// keys act on, also after it walked there or away.
TEST_F(PlayInputTimerTest, AStillMouseFocusesTheCreatureNowUnderIt) {
    TActor& deer = Add(20, kPlayerX + 2, kPlayerY, 95, "deer");
    int x = 0, y = 0;
    PointOf(kPlayerX + 3, kPlayerY, x, y);
    PlayerInput().FormMouseMove(0, x, y);
    EXPECT_EQ(Actors.FocusedActor, nullptr);
    deer.CellX = deer.DisplayX = kPlayerX + 3;
    PlayerInput().MouseTimerTimer();
    EXPECT_EQ(Actors.FocusedActor, &deer);
    deer.CellX = deer.DisplayX = kPlayerX + 5;
    PlayerInput().MouseTimerTimer();
    EXPECT_EQ(Actors.FocusedActor, nullptr);
}

TEST_F(PlayInputTimerTest, DiggingGoesOnWhileSet) {
    Input.DigRepeat = true;
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3015}));
}

TEST_F(PlayInputTimerTest, TheBeltShowsForTenSecondsAfterAHit) {
    TFrmDlg dlg;
    FrmDlg = &dlg;
    player_->Option.ZnShowSixItem = 1;
    Input.LastStruckTick.Mark(sys::TickMs());
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(dlg.DBeltDlg->Visible);
    clock_.Advance(10000);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(dlg.DBeltDlg->Visible);
    clock_.Advance(1);
    PlayerInput().MouseTimerTimer();
    EXPECT_FALSE(dlg.DBeltDlg->Visible);
    FrmDlg = nullptr;
}

TEST_F(PlayInputTimerTest, TheWindowFollowsFullScreenFocusAndMinimising) {
    auto& window = static_cast<window::HeadlessWindow&>(Form().Window());
    window::HeadlessWindow chatWindow;
    forms::FormManager manager{&chatWindow};
    TForm4 chat(manager);
    auto focus = [&](bool inFront) {
        window::WindowEvent event;
        event.kind = inFront ? window::EventKind::FocusGained : window::EventKind::FocusLost;
        window.PushEvent(event);
    };

    // F10 belongs to the game while it is in front.
    focus(false);
    PlayerInput().MouseTimerTimer();
    EXPECT_FALSE(Form().HotKeyRegistered);
    EXPECT_FALSE(window.IsMinimised()) << "a window that is not full screen stays";
    focus(true);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(Form().HotKeyRegistered);

    // Full screen taken away by the desktop comes back while the game is in front.
    Key(window::kVkReturn, window::kAlt);
    ASSERT_TRUE(window.IsFullScreen());
    window.SetFullScreen(false);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(window.IsFullScreen());

    // Full screen in the back minimises; minimised, the native windows stay hidden.
    focus(false);
    PlayerInput().MouseTimerTimer();
    EXPECT_TRUE(window.IsMinimised());
    chat.Show();
    PlayerInput().MouseTimerTimer();
    EXPECT_FALSE(chat.Visible());
}
