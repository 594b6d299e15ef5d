/*
 * Checks TForm3, the guild log window, against a fake log server on a loopback socket. A query
 * goes out as one line when Button6 is clicked; the replies come back as frames, first a count and
 * then rows. The socket's OnRead takes in the bytes and Timer1Timer works through them, so tests
 * have to pump events and call the timer before they look at the memo, status bar and progress.
 */
#include "core/GuildLog.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/BodyCodec.h"
#include "core/ClMainGroupGuild.h"
#include "core/HeaderCodec.h"
#include "core/NativeFormsFixture.h"
#include "lib/GateCodec.h"
#include "platform/text/Gbk.h"
#include "support/FakeGateServer.h"
#include "support/SocketTestPeer.h"

using namespace native_test;
using namespace vq;

namespace {

// One reply frame: the GBK text in the gate's six-bit encoding between "#" and "!", which let the
// form find its ends in the stream.
std::string Reply(const std::string& gbk) { return "#" + tools::GateSixBitEncode(gbk) + "!"; }

struct GuildLogTest : NativeFormsTest {
    TForm3 form{manager};
    test::LoopbackListener server;
    int peer = -1;

    GuildLogTest() { NativeHooks.guildName = [] { return GbkText(u8"天下"); }; }
    ~GuildLogTest() override {
        // peer is -1 while no connection is open; a test that closes it itself sets it back, or
        // the descriptor would be closed twice.
        if (peer >= 0) ::close(peer);
    }

    void Connect() {
        form.ConnectLogServer("127.0.0.1", server.Port());
        ASSERT_TRUE(test::PumpUntil([&] { return form.GuildSocket.Connected(); }));
        peer = server.Accept();
        ASSERT_GE(peer, 0);
    }
};

// Message 5073 names the log server: its address is the text, its port the low half of Recog.
TEST_F(GuildLogTest, TheGameServerNamesTheLogServer) {
    auto main = MakeMainForm();
    // The high half is filled with 0x7FFF to show that it is ignored: port 40000 (0x9C40) would
    // arrive as 0x7FFF9C40.
    const int32_t recog = int32_t(0x7FFF0000u | server.Port());
    main->GroupGuildArea().ClientGroupGuildMessage(BuildHeader(5073, recog, 0, 0, 0, 0), EncodeBodyText("127.0.0.1"));
    EXPECT_EQ(main->GroupGuildArea().GuildLogAddress, "127.0.0.1");
    EXPECT_EQ(main->GroupGuildArea().GuildLogPort, server.Port());
    ASSERT_TRUE(test::PumpUntil([&] { return form.GuildSocket.Connected(); }));
    peer = server.Accept();
    EXPECT_GE(peer, 0);
}

TEST_F(GuildLogTest, QueryCountRowsAndEndOverAFakeLogServer) {
    EXPECT_FALSE(form.Button6.Enabled());
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"未连接"));
    Connect();
    EXPECT_TRUE(form.Button6.Enabled());
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"已连接"));

    form.ComboBox2.SetItemIndex(1);
    form.Edit4.SetText(GbkText(u8"屠龙"));
    form.CheckBox3.SetChecked(false);
    // Only the dates of pickers 5 and 6 and only the times of 7 and 8 enter the query, so the year
    // 2000 below appears nowhere in it.
    form.DateTimePicker5.SetValue({2024, 3, 9, 0, 0, 0});
    form.DateTimePicker6.SetValue({2024, 3, 10, 0, 0, 0});
    form.DateTimePicker7.SetValue({2000, 1, 1, 8, 5, 0});
    form.DateTimePicker8.SetValue({2000, 1, 1, 23, 59, 59});
    form.Button6Click();
    EXPECT_FALSE(form.Button6.Enabled());
    const std::string query = GbkText(u8"101/屠龙/61/2024-03-09/2024-03-10/08:05:00/23:59:59/天下");
    // The four characters "100" and tab go out plain; only the query after them is encoded.
    const std::string line = test::ReceiveFrom(peer, 4 + tools::GateSixBitEncode(query).size());
    ASSERT_EQ(line.substr(0, 4), "100\t");
    EXPECT_EQ(tools::GateSixBitDecode(line.substr(4)), query);

    const std::string count = Reply(GbkText(u8"x/4/数量"));
    const std::string row1 = Reply("a/b/c/d/e/f/g/h/ignored");
    const std::string row2 = Reply("1/2/3/4/5/6/7/8");
    // The count line split over two reads, then two rows in one chunk.
    bool halfRead = false;
    const std::function<void()> read = form.GuildSocket.OnRead;
    // Calls the form's own handler first, so the bytes still reach it, and then notes that they
    // came. Without that the timer could run before the half arrives, and the check for a waiting
    // half would prove nothing.
    form.GuildSocket.OnRead = [&] {
        read();
        halfRead = true;
    };
    ASSERT_TRUE(test::SendAllTo(peer, count.substr(0, 5)));
    ASSERT_TRUE(test::PumpUntil([&] { return halfRead; })) << "the half arrives";
    // The wrapper refers to locals of this test, so the form gets its own handler back.
    form.GuildSocket.OnRead = read;
    form.Timer1Timer();
    EXPECT_EQ(form.GuildLogCount, 0) << "half a reply waits";
    ASSERT_TRUE(test::SendAllTo(peer, count.substr(5) + row1 + row2));
    ASSERT_TRUE(test::PumpUntil([&] {
        form.Timer1Timer();
        return form.GuildLogRows == 2;
    }));
    EXPECT_EQ(form.GuildLogCount, 4);
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"正在接收数量的数据"));
    // Two rows of the announced four.
    EXPECT_EQ(form.RzProgressBar1.Position(), 50);
    // A row's fields are shown in the order 1, 6, 5, 2, 3, 4, 7, 8, after a running number from 1
    // and the name from the count line; a ninth field is left out.
    EXPECT_EQ(form.Memo1.Line(0), GbkText(u8"1\t数量 ") + "a\tf\te\tb\tc\td\tg\th\t\t");
    EXPECT_EQ(form.Memo1.Line(1), GbkText(u8"2\t数量 ") + "1\t6\t5\t2\t3\t4\t7\t8\t\t");

    // The row behind the END frame came in the same chunk and is still added, which makes three
    // rows.
    ASSERT_TRUE(test::SendAllTo(peer, Reply("row with END in it") + Reply("9/9/9/9/9/9/9/9")));
    ASSERT_TRUE(test::PumpUntil([&] {
        form.Timer1Timer();
        return form.GuildLogRows == 3;
    }));
    EXPECT_EQ(form.Memo1.LineCount(), 3) << "a row holding END ends the transfer instead";
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"数据接收完成！"));
    EXPECT_TRUE(form.Button6.Enabled());

    ::close(peer);
    peer = -1;
    ASSERT_TRUE(test::PumpUntil([&] { return !form.GuildSocket.Connected(); }));
    EXPECT_FALSE(form.Button6.Enabled());
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"未连接"));
}

TEST_F(GuildLogTest, ClosingTheWindowEndsTheConnection) {
    Connect();
    form.Show();
    form.Close();
    // Checked without pumping events first: Close drops the connection at once.
    EXPECT_FALSE(form.GuildSocket.Connected());
    EXPECT_EQ(test::ReceiveFrom(peer, 1), "") << "the log server sees the connection end";
}

TEST_F(GuildLogTest, NoDataAndBadCountsDoNotFail) {
    Connect();
    form.ComboBox2.SetItemIndex(2);
    form.ComboBox2Change();
    EXPECT_EQ(form.Edit4.Text(), "*");
    EXPECT_FALSE(form.Edit4.Visible());
    form.Button6Click();
    // A count of zero, a row with two of its eight fields, which still counts as a row, and a
    // count that is not a number and is taken as 0.
    ASSERT_TRUE(test::SendAllTo(peer, Reply(GbkText(u8"x/0/数量")) + Reply("r/1") + Reply(GbkText(u8"x/abc/数量"))));
    ASSERT_TRUE(test::PumpUntil([&] {
        form.Timer1Timer();
        return form.GuildLogRows == 1 && form.Button6.Enabled();
    }));
    EXPECT_EQ(form.StatusBar1.PanelText(0), GbkText(u8"数量无数据！"));
    EXPECT_EQ(form.GuildLogCount, 0);
}

TEST_F(GuildLogTest, NoBoxCheckedSendsNothing) {
    Connect();
    for (forms::CheckBox* box : {&form.CheckBox1, &form.CheckBox2, &form.CheckBox3, &form.CheckBox4, &form.CheckBox11,
                                 &form.CheckBox12}) {
        box->SetChecked(false);
    }
    form.Button6Click();
    // Had a query gone out, the click would have disabled the button, as in the query test above.
    EXPECT_TRUE(form.Button6.Enabled());
    EXPECT_EQ(test::ReceiveFrom(peer, 1, 50), "");
}

}  // namespace
