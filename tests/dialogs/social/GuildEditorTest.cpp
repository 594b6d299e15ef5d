// The guild notice and rank editors: joining the lines, the byte limits with their boxes and a cut
// that never splits a double-byte character, the rank editor's need of a member list, and typing.
#include <gtest/gtest.h>

#include "GroupGuildFixture.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"

using namespace vq;

namespace {

class GuildEditorTest : public test::GroupGuildFixture {
protected:
    ~GuildEditorTest() override { ModalFrame = nullptr; }
    // Opens the editor through a button; inside its loop `edit` changes the lines, then OK is pressed.
    void EditAndConfirm(void (TGuildEditorWindow::*open)(), const std::vector<std::string>& lines) {
        ModalFrame = [this, lines] {
            editor().MemoLines = lines;
            editor().DGEOkClick();
        };
        (editor().*open)();
        ModalFrame = nullptr;
    }
};

TEST_F(GuildEditorTest, OkJoinsTheLinesWithCarriageReturns) {
    Receive({753}, "G\rR\r1\r<Notice>\rold\r");
    Receive({756}, "#1/*R/A/");
    EditAndConfirm(&TGuildEditorWindow::DGDEditNoticeClick, {"A", "", "B"});
    EditAndConfirm(&TGuildEditorWindow::DGDEditGradeClick, {"A", "", "B"});
    // The editor opens on the notice as received; every character typed away leaves its one empty line.
    ModalFrame = [this] {
        TGuildEditorWindow& e = editor();
        e.MemoKeyDown(window::kVkEnd);
        for (int i = 0; i < 3; ++i) e.MemoKeyDown(window::kVkBack);
        ASSERT_EQ(e.MemoLines, std::vector<std::string>{""});
        e.DGEOkClick();
    };
    editor().DGDEditNoticeClick();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].header.ident, 1040);
    EXPECT_EQ(sent[0].body, "A\r \rB\r");
    EXPECT_EQ(sent[1].header.ident, 1041);
    EXPECT_EQ(sent[1].body, "A\r\rB\r");
    EXPECT_EQ(sent[2].header.ident, 1040);
    EXPECT_EQ(sent[2].body, "") << "an empty notice is an empty body";
    EXPECT_FALSE(dlg.DGuildEditNotice->Visible);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GuildEditorTest, LongTextsAreCutOnACharacterBoundaryAfterTheBox) {
    Receive({753}, "G\rR\r1\r");
    Receive({756}, "#1/*R/A/");
    const std::string lead = GbkText(u8"甲");
    struct Case {
        void (TGuildEditorWindow::*open)();
        std::string line;  // one line: the text is the line and CR
        size_t sentSize;
        bool box;
    };
    const Case cases[] = {
        {&TGuildEditorWindow::DGDEditNoticeClick, std::string(3999, 'a'), 4000, false},
        {&TGuildEditorWindow::DGDEditNoticeClick, std::string(4000, 'a'), 4000, true},
        // A double-byte character over bytes 4000 and 4001 is left out whole.
        {&TGuildEditorWindow::DGDEditNoticeClick, std::string(3999, 'a') + lead, 3999, true},
        {&TGuildEditorWindow::DGDEditGradeClick, std::string(5000, 'b'), 5000, true},
        {&TGuildEditorWindow::DGDEditGradeClick, std::string(4999, 'b'), 5000, false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EditAndConfirm(c.open, {c.line});
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body.size(), c.sentSize) << c.line.size();
        EXPECT_EQ(boxes.size(), c.box ? 1u : 0u) << c.line.size();
    }
}

TEST_F(GuildEditorTest, TheRankEditorWantsAMemberList) {
    editor().DGDEditGradeClick();
    EXPECT_EQ(boxes, std::vector<std::string>{GbkText(u8"请先打开成员列表。")});
    EXPECT_FALSE(dlg.DGuildEditNotice->Visible);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GuildEditorTest, TypingEditsTheLinesAndAClickOutsideTheTextReloadsThem) {
    Receive({753}, "G\rR\r1\r<Notice>\r" + GbkText(u8"甲") + "x\r");
    ModalFrame = [this] {
        TGuildEditorWindow& e = editor();
        e.MemoKeyDown(window::kVkEnd);
        e.MemoKeyDown(window::kVkLeft);  // before "x"
        e.MemoKeyDown(window::kVkBack);  // the double-byte character goes whole
        e.MemoKeyPress('y');
        e.MemoKeyDown(window::kVkReturn);
        e.MemoKeyPress('z');
        EXPECT_EQ(e.MemoLines, (std::vector<std::string>{"y", "zx"}));
        e.DGuildEditNoticeClick(5, 5);  // outside the text
        EXPECT_EQ(e.MemoLines, (std::vector<std::string>{GbkText(u8"甲") + "x"}));
        e.DGECloseClick();
    };
    editor().DGDEditNoticeClick();
    EXPECT_TRUE(TakeSent().empty()) << "closing sends nothing";
}

}  // namespace
