// The free move: the path over the whole map, the auto-run along it, a walled-in target, and a click
// that stops it.
#include "MessageTestSupport.h"
#include "PlayInputFixture.h"

using namespace vq;

namespace {

// These tests follow a free move from search to end. FindPath searches the whole map in SearchMap
// and fills WaypointList, StartAutoRun switches the run on, and Timer2Timer leads the player along
// the waypoints while frames take and send the steps. A failed search or a click ends the run and
// drops both the path and the search map, so a new move needs the map loaded again. The outcome is
// also read from the chat lines.
class PlayInputAutoRunTest : public test::PlayInputFixture {
protected:
    void LoadSearchMap() {
        PlayerInput().SearchMap = std::make_unique<TQuickSearchMap>();
        // Reload takes no name, so the name has to be set before it. "input" is the map file the
        // fixture wrote.
        PlayerInput().SearchMap->MapName = "input";
        PlayerInput().SearchMap->Reload(0, 0);
    }
    bool ChatBoardHas(const std::string& utf8) {
        // Chat lines are held in GBK, so the expected text is converted first and must equal a
        // whole line.
        const std::string gbk = GbkText(std::u8string(reinterpret_cast<const char8_t*>(utf8.c_str())));
        for (const auto& line : Form().DrawScreen().ChatLines) {
            if (line.Text == gbk) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(PlayInputAutoRunTest, RunsAlongThePathAndArrives) {
    LoadSearchMap();
    const Cell target{kPlayerX + 9, kPlayerY + 4};
    ASSERT_TRUE(PlayerInput().FindPath(kPlayerX, kPlayerY, target.x, target.y, true));
    EXPECT_TRUE(ChatBoardHas("自由移动至坐标(59:54)，点击鼠标任意键停止……"));
    EXPECT_EQ(PlayerInput().WaypointList.back(), target);
    EXPECT_TRUE(PlayerInput().SearchMap->CostTable.empty()) << "the cost grid lives only during the search";
    PlayerInput().StartAutoRun();
    // The limit of 400 rounds keeps a run that never arrives from hanging the test.
    for (int tick = 0; tick < 400 && PlayerInput().AutoRunning(); ++tick) {
        // Each round goes in the order a move needs: the timer picks the way, two frames step and
        // send, and the answer frees the next action.
        PlayerInput().Timer2Timer();
        Frame();
        Frame();
        Answer();
        clock_.Advance(10);
    }
    EXPECT_FALSE(PlayerInput().AutoRunning());
    EXPECT_TRUE(ChatBoardHas("到达目标"));
    EXPECT_LE(CellDistance(player_->CellX, player_->CellY, target.x, target.y), 1);
    for (uint16_t ident : TakeIdents()) EXPECT_TRUE(ident == 3013 || ident == 3011) << ident;
}

TEST_F(PlayInputAutoRunTest, AWalledInTargetEndsTheMove) {
    LoadSearchMap();
    // Started before the search, to show that a failing search also stops a run already under way.
    PlayerInput().StartAutoRun();
    // The target cell itself is free and only its eight neighbours are blocked, so the search
    // really runs and finds no way in.
    EXPECT_FALSE(PlayerInput().FindPath(kPlayerX, kPlayerY, kWalledX, kWalledY, true));
    EXPECT_TRUE(ChatBoardHas("无法移动到(80:80)"));
    EXPECT_EQ(PlayerInput().SearchMap, nullptr);
    EXPECT_FALSE(PlayerInput().AutoRunning());
    EXPECT_TRUE(PlayerInput().WaypointList.empty());
    // An unwalkable target is refused before any search.
    LoadSearchMap();
    // This cell belongs to the blocked ring. The early refusal leaves the search map in place,
    // unlike the failed search above.
    EXPECT_FALSE(PlayerInput().FindPath(kPlayerX, kPlayerY, kWalledX + 1, kWalledY, false));
    EXPECT_NE(PlayerInput().SearchMap, nullptr);
}

TEST_F(PlayInputAutoRunTest, AClickStopsTheFreeMove) {
    LoadSearchMap();
    ASSERT_TRUE(PlayerInput().FindPath(kPlayerX, kPlayerY, kPlayerX + 20, kPlayerY, true));
    PlayerInput().StartAutoRun();
    // No frame follows: the mouse event itself stops the move.
    Click(window::MouseButton::Left, 0, kPlayerX + 3, kPlayerY);
    EXPECT_FALSE(PlayerInput().AutoRunning());
    EXPECT_TRUE(ChatBoardHas("停止自由移动"));
    EXPECT_TRUE(PlayerInput().WaypointList.empty());
    EXPECT_EQ(PlayerInput().SearchMap, nullptr);
}

TEST_F(PlayInputAutoRunTest, TheServersOrderStartsTheFreeMoveOnlyWithAPath) {
    // No search map is loaded here; the order itself has to make one, and after this failure make
    // it again for the second order.
    Form().DecodePacket(test::Payload({20101, 0, kWalledX, kWalledY}));
    EXPECT_TRUE(ChatBoardHas("无法移动到(80:80)"));
    EXPECT_FALSE(PlayerInput().AutoRunning()) << "a failed search starts no run";

    Form().DecodePacket(test::Payload({20101, 0, kPlayerX + 5, kPlayerY}));
    ASSERT_NE(PlayerInput().SearchMap, nullptr);
    EXPECT_EQ(PlayerInput().SearchMap->MapName, "input");
    EXPECT_TRUE(ChatBoardHas("自由移动至坐标(55:50)，点击鼠标任意键停止……"));
    EXPECT_TRUE(PlayerInput().AutoRunning());
    EXPECT_EQ(PlayerInput().WaypointList.back(), (Cell{kPlayerX + 5, kPlayerY}));
    // The clock stands still between the two orders, so the request goes out only once.
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033}) << "the minimap is asked for once a second";
}
