// The free move: the path over the whole map, the auto-run along it, a walled-in target, and a click
// that stops it.
#include "MessageTestSupport.h"
#include "PlayInputFixture.h"

using namespace vq;

namespace {

class PlayInputAutoRunTest : public test::PlayInputFixture {
protected:
    void LoadSearchMap() {
        Form().SearchMap = std::make_unique<TQuickSearchMap>();
        Form().SearchMap->MapName = "input";
        Form().SearchMap->Reload(0, 0);
    }
    bool ChatBoardHas(const std::string& utf8) {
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
    ASSERT_TRUE(Form().FindPath(kPlayerX, kPlayerY, target.x, target.y, true));
    EXPECT_TRUE(ChatBoardHas("自由移动至坐标(59:54)，点击鼠标任意键停止……"));
    EXPECT_EQ(Form().WaypointList.back(), target);
    EXPECT_TRUE(Form().SearchMap->CostTable.empty()) << "the cost grid lives only during the search";
    Form().StartAutoRun();
    for (int tick = 0; tick < 400 && Form().AutoRunning(); ++tick) {
        form_->Timer2Timer();
        Frame();
        Frame();
        Answer();
        clock_.Advance(10);
    }
    EXPECT_FALSE(Form().AutoRunning());
    EXPECT_TRUE(ChatBoardHas("到达目标"));
    EXPECT_LE(CellDistance(player_->CellX, player_->CellY, target.x, target.y), 1);
    for (uint16_t ident : TakeIdents()) EXPECT_TRUE(ident == 3013 || ident == 3011) << ident;
}

TEST_F(PlayInputAutoRunTest, AWalledInTargetEndsTheMove) {
    LoadSearchMap();
    Form().StartAutoRun();
    EXPECT_FALSE(Form().FindPath(kPlayerX, kPlayerY, kWalledX, kWalledY, true));
    EXPECT_TRUE(ChatBoardHas("无法移动到(80:80)"));
    EXPECT_EQ(Form().SearchMap, nullptr);
    EXPECT_FALSE(Form().AutoRunning());
    EXPECT_TRUE(Form().WaypointList.empty());
    // An unwalkable target is refused before any search.
    LoadSearchMap();
    EXPECT_FALSE(Form().FindPath(kPlayerX, kPlayerY, kWalledX + 1, kWalledY, false));
    EXPECT_NE(Form().SearchMap, nullptr);
}

TEST_F(PlayInputAutoRunTest, AClickStopsTheFreeMove) {
    LoadSearchMap();
    ASSERT_TRUE(Form().FindPath(kPlayerX, kPlayerY, kPlayerX + 20, kPlayerY, true));
    Form().StartAutoRun();
    Click(window::MouseButton::Left, 0, kPlayerX + 3, kPlayerY);
    EXPECT_FALSE(Form().AutoRunning());
    EXPECT_TRUE(ChatBoardHas("停止自由移动"));
    EXPECT_TRUE(Form().WaypointList.empty());
    EXPECT_EQ(Form().SearchMap, nullptr);
}

TEST_F(PlayInputAutoRunTest, TheServersOrderStartsTheFreeMoveOnlyWithAPath) {
    Form().DecodePacket(test::Payload({20101, 0, kWalledX, kWalledY}));
    EXPECT_TRUE(ChatBoardHas("无法移动到(80:80)"));
    EXPECT_FALSE(Form().AutoRunning()) << "a failed search starts no run";

    Form().DecodePacket(test::Payload({20101, 0, kPlayerX + 5, kPlayerY}));
    ASSERT_NE(Form().SearchMap, nullptr);
    EXPECT_EQ(Form().SearchMap->MapName, "input");
    EXPECT_TRUE(ChatBoardHas("自由移动至坐标(55:50)，点击鼠标任意键停止……"));
    EXPECT_TRUE(Form().AutoRunning());
    EXPECT_EQ(Form().WaypointList.back(), (Cell{kPlayerX + 5, kPlayerY}));
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033}) << "the minimap is asked for once a second";
}
