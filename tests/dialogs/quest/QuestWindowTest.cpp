// The quest window and the notebook: quest texts from the wire ("QMission" say texts) laid out through
// a recording canvas, a quest opened by a click and its details asked for (request 1011) under the
// 1000 ms guard, the description's brace colours, and the notebook's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/quest/NotebookWindow.h"
#include "dialogs/quest/QuestWindow.h"
#include "support/ItemFormFixture.h"
#include "support/NpcTextRecorder.h"
#include "world/MShareFeature.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

using namespace vq;
using Ops = std::vector<std::string>;

namespace {

// Feeds quest texts through the form's packet decoder, paints the quest window into a list of
// drawing ops, and clicks at coordinates read off those ops. Merchant.MissionTextSlot links the
// steps: opening a quest sets it to that quest's index, and the next text then fills that quest's
// details instead of the list. Each Click here follows a paint of the texts it aims at. TakeSent
// drains the recorded requests, so a check sees just those sent since the one before. The last
// test drives the notebook by its handlers in the same way.
constexpr int32_t kNpc = 101;
constexpr int32_t kArrows = TQuestWindow::kArrowLibrary;

class QuestWindowTest : public test::ItemFormFixture {
protected:
    QuestWindowTest() {
        Actors.PlayerActor = &player_;
        quest().UseCanvas(canvas_);
        // Both arrows, 155 for a closed quest and 156 for an open one, get the same size, so
        // opening a quest leaves its title at x 81.
        canvas_.pictures[{kArrows, 155}] = {14, 12};
        canvas_.pictures[{kArrows, 156}] = {14, 12};
        // With the window at the origin, window and screen coordinates are the same numbers.
        dialogs_.dlg.DWinMission->Left = 0;
        dialogs_.dlg.DWinMission->Top = 0;
    }
    ~QuestWindowTest() override { Actors.PlayerActor = nullptr; }

    TQuestWindow& quest() { return dialogs_.dlg.Quest(); }
    void Say(const std::string& text) { form_->DecodePacket(test::Payload({msgid::kNpcSay, kNpc}, "QMission/" + text)); }
    // The ops of one paint without the two headings.
    Ops Paint() {
        quest().DWinMissionDirectPaint();
        Ops ops = canvas_.Take();
        // A paint must have recorded at least the two heading ops: erase does not check its range.
        ops.erase(ops.begin(), ops.begin() + 2);
        return ops;
    }
    void Click(int32_t x, int32_t y) {
        quest().DWinMissionMouseDown(x, y);
        quest().DWinMissionClick(x, y);
        quest().DWinMissionMouseUp();
    }

    TActor player_;
    test::NpcTextRecorder canvas_;
};

TEST_F(QuestWindowTest, AClickOpensAQuestAndAsksForItsDetailsOnce) {
    Say("<Q1/@q1>\\<Q2/@q2>\\<Q3/@q3>");
    ASSERT_TRUE(quest().Shown());
    EXPECT_EQ(Paint(), (Ops{"P 100:155 65,75", "T 81,75 #FFCEB684 Q1", "P 100:155 65,95", "T 81,95 #FFCEB684 Q2",
                            "P 100:155 65,115", "T 81,115 #FFCEB684 Q3"}));

    // Rows start at y 75, 95 and 115, so y 97 falls in the second row, index 1.
    Click(85, 97);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kNpcDialogChoice);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].body, "@q2");
    EXPECT_EQ(Merchant.MissionTextSlot, 1);
    EXPECT_EQ(quest().MissionExpanded[1], 1);

    // The server's answer fills quest 1's details, drawn under it from x 83.
    Say("<Kill ten/@kill>");
    // The slot is 1 here, so the text goes to quest 1 and the list stays as it was. The detail
    // takes the row at y 115 and pushes Q3 down to 135.
    EXPECT_EQ(Merchant.MissionDetailTexts[1], "<Kill ten/@kill>");
    EXPECT_EQ(Paint(), (Ops{"P 100:155 65,75", "T 81,75 #FFCEB684 Q1", "P 100:156 65,95", "T 81,95 #FFCEB684 Q2",
                            "T 83,115 #FFCEB684 Kill ten", "P 100:155 65,135", "T 81,135 #FFCEB684 Q3"}));

    clock_.Advance(999);
    Click(85, 97);
    EXPECT_TRUE(TakeSent().empty()) << "within 1000 ms of the last click";
    EXPECT_EQ(quest().MissionExpanded[1], 1);

    // A detail link sends its command and the answer goes to the description.
    clock_.Advance(2);
    // 999 + 2 = 1001 ms have passed since the click that opened the quest, so the refused click in
    // between did not restart the guard. Y 117 lies in the detail row that starts at 115.
    Click(90, 117);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "@kill");
    EXPECT_EQ(Merchant.MissionTextSlot, TQuestWindow::kDetailLinkTag);

    // Clicking the open quest again closes it and sends nothing.
    Paint();
    clock_.Advance(1001);
    // The clock is past the guard again, so the empty request list below means that closing sends
    // nothing, not that the click was refused.
    Click(85, 97);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(quest().MissionExpanded[1], 0);

    quest().DbtMissCloseClick();
    EXPECT_FALSE(quest().Shown());
    EXPECT_EQ(Merchant.MissionTextSlot, 255);
}

TEST_F(QuestWindowTest, LinesWithoutACompleteTagTakeNoRow) {
    Say("no tag\\<broken\\<Q/@q>");
    // Q stands at y 75, the first row: the two skipped lines leave no gap above it.
    EXPECT_EQ(Paint(), (Ops{"P 100:155 65,75", "T 81,75 #FFCEB684 Q"}));
    // At most twelve quest rows.
    std::string many;
    for (int i = 0; i < 15; ++i) many += "<Q" + std::to_string(i) + "/@q>\\";
    Say(many);
    // Each row paints an arrow and a title, so 24 ops are twelve of the fifteen quests.
    EXPECT_EQ(Paint().size(), 24u);
}

TEST_F(QuestWindowTest, TheDescriptionKeepsTheBraceColourAcrossLines) {
    // The colour number follows the block's first seven characters: after "abcdefg" comes 251,
    // which is the FB in #0000FB and the p251 of the link. The block's own line draws nothing but
    // still takes the row at y 75. The recorder's letters are 6 wide here: "plain" from 230 ends
    // at 260, and the space puts the link at 266.
    Merchant.MissionDescText = "{abcdefg251}\\next line\\<plain> <link/@go>";
    EXPECT_EQ(Paint(), (Ops{"T 230,95 #0000FB next line", "T 230,115 #0000FB plain", "T 260,115 #0000FB  ",
                            "L 266,115 p251 link"}));
    // "abc" has only 3 characters, and 100 is the 64 in #000064.
    Merchant.MissionDescText = "{abc}\\text";
    EXPECT_EQ(Paint(), (Ops{"T 230,95 #000064 text"})) << "a block shorter than 8 characters gives 100";

    // A description link sends its command.
    Merchant.MissionDescText = "<Go/@go>";
    Paint();
    Click(232, 77);
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "@go");
}

TEST_F(QuestWindowTest, TheQuestButtonClearsTheTexts) {
    Merchant.MissionDetailTexts[2] = "detail";
    Merchant.MissionDescText = "about";
    quest().MissionExpanded[2] = 1;
    dialogs_.dlg.BottomBar().DInternetClick();
    EXPECT_EQ(Merchant.MissionDetailTexts[2], "");
    EXPECT_EQ(Merchant.MissionDescText, "");
    EXPECT_EQ(quest().MissionExpanded[2], 0);
}

TEST_F(QuestWindowTest, TheNotebookPagesToItsGoButton) {
    TNotebookWindow& book = dialogs_.dlg.Notebook();
    TFrmDlg& dlg = dialogs_.dlg;
    book.Open();
    // Pages run from 0 to 4: three steps reach page 3, which still has a next page, and the fourth
    // reaches the last one, where the go button takes over.
    for (int i = 0; i < 3; ++i) book.DLieDragonNextPageClick(true);
    EXPECT_TRUE(dlg.DLieDragonNextPage->Visible);
    book.DLieDragonNextPageClick(true);
    EXPECT_EQ(Feature.LieDragonPage, 4);
    EXPECT_FALSE(dlg.DLieDragonNextPage->Visible);
    EXPECT_TRUE(dlg.DGoToLieDragon->Visible);
    EXPECT_TRUE(dlg.DLieDragonPrevPage->Visible);
    book.DLieDragonNextPageClick(false);
    EXPECT_TRUE(dlg.DLieDragonNextPage->Visible);
    EXPECT_FALSE(dlg.DGoToLieDragon->Visible);
    // The step back above left page 3, so three more reach page 0.
    for (int i = 0; i < 3; ++i) book.DLieDragonNextPageClick(false);
    EXPECT_FALSE(dlg.DLieDragonPrevPage->Visible);

    // The go command is addressed to the current NPC, so its id must be set before the click.
    Merchant.CurrentNpcId = kNpc;
    book.DGoToLieDragonClick();
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "@goHero1");
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_FALSE(dlg.DLieDragon->Visible);
}

}  // namespace
