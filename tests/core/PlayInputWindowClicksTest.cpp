// A click a drawn window takes never reaches the map: the second press of a double click whose first a
// window took stays the window's, even when the double click closed it.

#include <algorithm>
#include <vector>

#include "PlayInputFixture.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/market/ChestWindow.h"
#include "world/MShareMarket.h"

using namespace vq;

namespace {

constexpr int32_t kCentreSlot = 8;

class PlayInputWindowClicksTest : public test::PlayInputWindowsFixture {
protected:
    // A double click at (x, y) as the window system gives it: press, release, the double click, the
    // second press with the double bit, release.
    void DoubleClickAt(int x, int y) {
        using window::EventKind;
        Event(EventKind::MouseMove, x, y);
        Event(EventKind::MouseDown, x, y, window::kLeftButton);
        Event(EventKind::MouseUp, x, y);
        Event(EventKind::DoubleClick, x, y, window::kLeftButton);
        Event(EventKind::MouseDown, x, y, window::ShiftState(window::kLeftButton | window::kDouble));
        Event(EventKind::MouseUp, x, y);
        Frame();
        Frame();
    }
    static int Count(const std::vector<uint16_t>& idents, uint16_t ident) {
        return static_cast<int>(std::count(idents.begin(), idents.end(), ident));
    }
};

}  // namespace

TEST_F(PlayInputWindowClicksTest, ADoubleClickOnTheWheelsLitPrizeTakesItAndWalksNowhere) {
    dlg_.Chest().OpenWheel();
    ChestWheel.BoxsItems[kCentreSlot].Std.SetName("prize");
    const engine::TEngDConTrol* centre = nullptr;
    for (const engine::TEngDConTrol* button : dlg_.DBoxs->ChildControls)
        if (button->Visible && button->Tag == kCentreSlot && button != dlg_.DBoxsTautology) centre = button;
    ASSERT_NE(centre, nullptr);
    TakeIdents();
    DoubleClickAt(centre->AbsoluteX(centre->Left) + centre->Width / 2, centre->AbsoluteY(centre->Top) + centre->Height / 2);
    EXPECT_FALSE(dlg_.Chest().Shown()) << "the prize taken";
    const std::vector<uint16_t> sent = TakeIdents();
    EXPECT_EQ(Count(sent, reqid::kChestWheelFinish), 1);
    EXPECT_EQ(Count(sent, reqid::kActWalk), 0) << "the player stays";
    EXPECT_EQ(player_->CellX, kPlayerX);
    EXPECT_EQ(player_->CellY, kPlayerY);

    // A double click on the map walks as before.
    int x = 0, y = 0;
    PointOf(kPlayerX + 3, kPlayerY, x, y);
    DoubleClickAt(x, y);
    EXPECT_EQ(Count(TakeIdents(), reqid::kActWalk), 1);
}
