// The guild window from the wire: the home page's layout (headings, packed guild names, the notice
// lines, the management buttons), the member list for managers and members, the chat log and its
// page, scrolling, the stars, the query guard and the management prompts.
#include <gtest/gtest.h>

#include "GroupGuildFixture.h"
#include "core/GuildLog.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/forms/FormManager.h"
#include "platform/sys/CalendarTime.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "world/Directions.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

// Most cases push a server message in through Receive, whose body fields are split by \r, then
// compare the window's line lists or the messages TakeSent hands back.
class GuildWindowTest : public test::GroupGuildFixture {
protected:
    // Copies the text alone, so whether a line counts as a heading has to be checked on
    // GuildShownLines itself.
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        for (const TGuildLine& line : dialogs_.dlg.Guild().GuildShownLines) lines.push_back(line.text);
        return lines;
    }
    // A heading's text carries a leading byte 7, so an expected line without it does not match.
    static std::string Heading(const char8_t* title) { return "\x07" + GbkText(title); }
    // Names are packed as padded cells with no separator, so an expected row is simply these cells
    // joined.
    static std::string Pad(const std::string& name) { return PadWithSpaces(name, 18); }
};

TEST_F(GuildWindowTest, TheHomePageLaysOutHeadingsPackedNamesAndTheNotice) {
    // The body opens with the guild name, a rank title and the rank code, followed by the
    // sections. The empty line after <Rules> is deliberate, as is the sixth ally, which overflows
    // a row of five.
    const std::string text = "Wardens\rCaptain\r1\r<Notice>\rHello\r<Rules>\r\r<KillGuilds>\rx\r"
                             "<AllyGuilds>\ra\rb\rc\rd\re\rf\r<GuildItem>\rgem\r";
    // The third header word packs two numbers: the low 16 bits give the member count, 30, and the
    // high 16 bits the maximum, 50.
    Receive({753, 1200, 30 | (50 << 16)}, text);
    ASSERT_TRUE(dlg.DGuildDlg->Visible);
    EXPECT_EQ(guild().GuildName, "Wardens");
    EXPECT_TRUE(GroupGuild.GuildManager);
    EXPECT_EQ(GroupGuild.GuildHonour, 1200u);
    EXPECT_EQ(GroupGuild.GuildMemberCount, 30);
    EXPECT_EQ(GroupGuild.GuildMemberMax, 50);
    const std::string five = Pad("a") + Pad("b") + Pad("c") + Pad("d") + Pad("e");
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           Heading(u8"公告"), " ", "Hello", " ", "\x07Rules", " ",  //
                           " ", Heading(u8"敌对行会"), " ", Pad("x"),               //
                           " ", Heading(u8"联盟行会"), " ", five, Pad("f"),         // six names: 5 + 1
                           " ", Heading(u8"可捐献物品列表"), " ", "gem"}));
    EXPECT_TRUE(guild().GuildShownLines[0].heading);
    EXPECT_TRUE(guild().GuildShownLines[4].heading) << "a <title> line is a heading";
    EXPECT_FALSE(guild().GuildShownLines[2].heading);
    // The raw notice lines keep the brackets that the shown heading drops, and the empty line
    // after <Rules> is left out.
    EXPECT_EQ(guild().GuildNoticeLines, (std::vector<std::string>{"Hello", "<Rules>"}));
}

TEST_F(GuildWindowTest, PendingAllyNamesStayBeforeTheItemListAndGoBeforeTheHostileList) {
    // Two names do not fill a row of five, so they are still pending when the next section title
    // arrives. <GuildItem> writes them out as a short row first.
    Receive({753}, "G\rR\r0\r<AllyGuilds>\rp\rq\r<GuildItem>\r");
    EXPECT_EQ(Shown(), (std::vector<std::string>{" ", Heading(u8"联盟行会"), " ", Pad("p") + Pad("q"), " ",
                                                 Heading(u8"可捐献物品列表"), " "}));
    Receive({753}, "G\rR\r0\r<AllyGuilds>\rp\rq\r<KillGuilds>\r");
    // The two neighbouring blanks mark where the p and q row would have stood: one closes the ally
    // heading, the other opens the hostile one.
    EXPECT_EQ(Shown(), (std::vector<std::string>{" ", Heading(u8"联盟行会"), " ", " ", Heading(u8"敌对行会"), " "}));
}

TEST_F(GuildWindowTest, TheRankCodeDecidesTheManagementButtons) {
    const std::vector<engine::TEngDButton*> management = {dlg.DGDAddMem, dlg.DGDDelMem,     dlg.DGDEditNotice,
                                                          dlg.DGDEditGrade, dlg.DGDAlly,    dlg.DGDBreakAlly,
                                                          dlg.DGDWar,    dlg.DGDCancelWar, dlg.DGDRecord};
    // The same window takes all three codes in turn, so code 2 must also hide eight buttons that
    // code 1 showed, and code 3 the remaining one.
    for (const std::string code : {"1", "2", "3"}) {
        Receive({753}, "G\rR\r" + code + "\r");
        for (const engine::TEngDButton* button : management) {
            const bool expected = code == "1" || (code == "2" && button == dlg.DGDAddMem);
            EXPECT_EQ(button->Visible, expected) << code;
        }
    }
}

TEST_F(GuildWindowTest, TheMemberListHeadsRanksForManagersAndMembers) {
    // Slashes separate the entries: # introduces a rank number, * that rank's title, and anything
    // else is a member name under it.
    const std::string list = "#1/*R/A/B/#2/*S/C/";
    Receive({753}, "G\rR\r1\r");
    Receive({756}, list);
    EXPECT_EQ(Shown(), (std::vector<std::string>{" ", "(1) <R>", Pad("A") + Pad("B"), " ", "(2) <S>", Pad("C")}));
    EXPECT_TRUE(guild().GuildShownLines[1].heading);
    // The grade lines hold one unpadded name each and keep the rank number. They come out the same
    // for a plain member below, although the shown heading loses its "(1)" there.
    EXPECT_EQ(guild().GuildGradeLines, (std::vector<std::string>{"#1 <R>", "A", "B", "#2 <S>", "C"}));

    Receive({753}, "G\rR\r0\r");
    Receive({756}, list);
    EXPECT_EQ(Shown(), (std::vector<std::string>{" ", "<R>", Pad("A") + Pad("B"), " ", "<S>", Pad("C")}));
    EXPECT_EQ(guild().GuildGradeLines, (std::vector<std::string>{"#1 <R>", "A", "B", "#2 <S>", "C"}));
}

TEST_F(GuildWindowTest, TheChatLogKeepsFourHundredOfFiveHundredAndOneAndFeedsTheChatPage) {
    Receive({753}, "G\rR\r0\rhome\r");
    guild().DGDChatClick();
    ASSERT_TRUE(guild().GuildChatPage);
    for (int i = 1; i <= 501; ++i) guild().AddGuildChatLine("line " + std::to_string(i));
    ASSERT_EQ(guild().GuildChatLog.size(), 400u);
    EXPECT_EQ(guild().GuildChatLog.front(), "line 102");
    EXPECT_EQ(Shown().size(), 400u) << "the chat page follows the log";
    EXPECT_EQ(Shown().back(), "line 501");

    Receive({756}, "#1/*R/A/");  // arrives while the chat page is shown
    guild().DGDChatClick();
    // The member list that came in meanwhile must not replace the saved page either, or its "<R>"
    // heading would appear here instead of "home".
    EXPECT_EQ(Shown(), std::vector<std::string>{"home"}) << "leaving restores the lines shown before";
}

TEST_F(GuildWindowTest, ScrollingStopsOnceTwelveLinesRemain) {
    std::string text = "G\rR\r0\r";
    for (int i = 0; i < 30; ++i) text += "l" + std::to_string(i) + "\r";
    Receive({753}, text);
    std::vector<int32_t> tops;
    // Each click moves three lines. With 30 lines and 12 left in view the top stops at 30 - 12 =
    // 18, reached on the sixth click, and the last two clicks change nothing.
    for (int i = 0; i < 8; ++i) {
        guild().DGDDownClick();
        tops.push_back(guild().GuildTopLine);
    }
    EXPECT_EQ(tops, (std::vector<int32_t>{3, 6, 9, 12, 15, 18, 18, 18}));
    // Starting at 2, closer to the top than one step of three, checks that scrolling up ends at 0
    // and not at a negative line.
    guild().GuildTopLine = 2;
    guild().DGDUpClick();
    EXPECT_EQ(guild().GuildTopLine, 0);
}

TEST_F(GuildWindowTest, StarsFollowTheHonourAndSetTheDailyClaimLimit) {
    struct Case {
        uint32_t honour;
        int stars;
        uint32_t next;
        int32_t limit;
    };
    // Each limit still belongs to the lower tier: 1000 gives one star, 1001 gives two. In the top
    // tier the next limit stays at 30000, even for the largest 32-bit honour.
    for (const Case c : {Case{0, 1, 1000, 100}, Case{1000, 1, 1000, 100}, Case{1001, 2, 3000, 200},
                         Case{8001, 4, 15000, 800}, Case{15001, 5, 30000, 1000}, Case{0xFFFFFFFFu, 5, 30000, 1000}}) {
        const TGuildWindow::Stars stars = TGuildWindow::StarsFor(c.honour);
        // The size is in bytes and a GBK star takes more than one, so the star count is multiplied
        // by the length of a single star.
        EXPECT_EQ(stars.text.size(), size_t(c.stars) * GbkText(u8"☆").size()) << c.honour;
        EXPECT_EQ(stars.nextLimit, c.next) << c.honour;
        // StarsFor also writes the claim limit into the shared GroupGuild, so this value is only
        // meaningful after the call above.
        EXPECT_EQ(GroupGuild.GuildDailyClaimLimit, c.limit) << c.honour;
    }
}

TEST_F(GuildWindowTest, PageQueriesWaitThreeSecondsOrTheAnswer) {
    guild().DGDHomeClick();
    // This second click falls inside the guard started by the home query; it is dropped, not
    // queued, so only 1036 goes out.
    guild().DGDListClick();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1036);
    // The pending query was for the home page, yet a member list answer lifts the guard too. The
    // clock then moves by just 1, so the wait running out cannot be the reason.
    Receive({756}, "#1/*R/A/");
    clock_.Advance(1);
    guild().DGDListClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "the member list answer released the guard";
    EXPECT_EQ(sent[0].header.ident, 1037);
}

TEST_F(GuildWindowTest, ManagementPromptsSendWhatWasTyped) {
    Receive({753}, "Wardens\rR\r1\r");
    // The prompts use these up in click order: " Ann " is sent trimmed, the empty text sends
    // nothing, "Bo" goes to the removal and "Rivals" to the broken alliance. The alliance click
    // asks a question instead, which answer decides.
    typed = {" Ann ", "", "Bo", "Rivals"};
    guild().DGDAddMemClick();
    guild().DGDAddMemClick();
    guild().DGDDelMemClick();
    guild().DGDBreakAllyClick();
    guild().DGDAllyClick();
    answer = mrCancel;
    guild().DGDAllyClick();
    const auto sent = TakeSent();
    // Six clicks leave four messages, as the empty name and the cancelled question drop out.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].header.ident, 1038);
    EXPECT_EQ(sent[0].body, "Ann");
    EXPECT_EQ(sent[1].header.ident, 1039);
    EXPECT_EQ(sent[1].body, "Bo");
    EXPECT_EQ(sent[2].header.ident, 3030);
    EXPECT_EQ(sent[2].body, "@CancelAlliance Rivals");
    EXPECT_EQ(sent[3].body, "@Alliance") << "the cancelled question sends nothing";
    EXPECT_EQ(boxes[0], GbkText(u8"请输入想加入") + "Wardens" + GbkText(u8"的人物名称："));
}

// A manager's storage heading counts the storage's pages (its capacity from the page answer's last
// header word), not the pages of the category shown.
TEST_F(GuildWindowTest, TheStorageHeadingCountsTheStoragesPages) {
    Receive({753}, "G\rR\r1\r");
    // A page size of 48 fits both figures: 100 entries need 3 pages, while a capacity of 960 fills
    // 20.
    ReceivePage(1, 100, {}, 0, 960);
    ASSERT_EQ(GroupGuild.GuildStoragePages, 3) << "the category's own page count";
    EXPECT_EQ(TGuildWindow::StorageCapacityText(), GbkText(u8"共20页"));
}

// The log query opens on today: both dates of the local calendar now.
TEST_F(GuildWindowTest, TheLogQueryStartsAtToday) {
    // The form is built on the manager and the manager on the host, so they are declared in that
    // order and destroyed in reverse. The click below is not handed the form, so it has to exist
    // by then.
    window::HeadlessWindow host;
    forms::FormManager manager{&host};
    TForm3 log{manager};
    // A fixed clock keeps the expected dates independent of the day the test runs; the time of day
    // must not show up in the pickers.
    guild().Now = [] { return *sys::ParseCalendarTime("2026-12-15 18:20:00"); };
    Receive({753}, "G\rR\r1\r");
    guild().DGDRecordClick();
    EXPECT_TRUE(log.Visible());
    EXPECT_EQ(log.DateTimePicker5.Text(), "2026-12-15");
    EXPECT_EQ(log.DateTimePicker6.Text(), "2026-12-15");
    const auto sent = TakeSent();
    // Opening the form already sends the one query, without a further click.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1070);
    EXPECT_EQ(sent[0].header.param, 7);
}

TEST_F(GuildWindowTest, LeavingPlayHidesTheGroupAndGuildWindows) {
    // The body carries a notice line so that the final check for empty shown lines has something
    // to clear.
    Receive({753}, "G\rR\r1\rline\r");
    dlg.DGroupDlg->Visible = true;
    storage().DGDStroageClick();
    // Confirms that the storage window really opened, since otherwise the hidden check after the
    // reset would prove nothing.
    ASSERT_TRUE(dlg.DGDStroage1->Visible);
    dlg.ResetPlayWindows();
    EXPECT_FALSE(dlg.DGuildDlg->Visible);
    EXPECT_FALSE(dlg.DGroupDlg->Visible);
    EXPECT_FALSE(dlg.DGDStroage1->Visible);
    EXPECT_TRUE(guild().GuildShownLines.empty());
}

}  // namespace
