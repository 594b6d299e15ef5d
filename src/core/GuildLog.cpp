/*
 * Sends one search to a log server and lists the rows that come back. Button6Click builds and
 * sends the query and locks the button; GuildSocketRead only gathers text in receiveBuffer_, and
 * Timer1Timer moves it to workBuffer_, cuts out the frames between "#" and "!" and hands each
 * decoded one to HandleReply. A count reply sets the label, count and base that the rows after it
 * use for their text and the progress bar. The button is freed by the end reply, an empty count or
 * a new connection.
 */
#include "core/GuildLog.h"

#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/NativeForms.h"
#include "platform/text/Gbk.h"

namespace vq {

TForm3* Form3 = nullptr;

TForm3::TForm3(forms::FormManager& manager)
    : Form(manager),
      ComboBox2(Add<forms::ComboBox>()),
      Label6(Add<forms::Label>()),
      Edit4(Add<forms::Edit>()),
      Button6(Add<forms::Button>()),
      CheckBox2(Add<forms::CheckBox>()),
      CheckBox3(Add<forms::CheckBox>()),
      CheckBox11(Add<forms::CheckBox>()),
      CheckBox12(Add<forms::CheckBox>()),
      CheckBox1(Add<forms::CheckBox>()),
      CheckBox4(Add<forms::CheckBox>()),
      DateTimePicker5(Add<forms::DateTimePicker>()),
      DateTimePicker6(Add<forms::DateTimePicker>()),
      DateTimePicker7(Add<forms::DateTimePicker>()),
      DateTimePicker8(Add<forms::DateTimePicker>()),
      Memo1(Add<forms::Memo>()),
      RzProgressBar1(Add<forms::ProgressBar>()),
      StatusBar1(Add<forms::StatusBar>()) {
    Form3 = this;
    SetCaption(GbkText(u8"行会日志查询"));
    SetBounds(120, 90, 560, 420);

    ComboBox2.SetBounds(8, 8, 130, 20);
    for (const char8_t* item : {u8"按角色名查询", u8"按物品名查询", u8"按日志类型查询"}) ComboBox2.AddItem(GbkText(item));
    ComboBox2.SetItemIndex(0);
    ComboBox2.OnChange = [this] { ComboBox2Change(); };
    Label6.SetBounds(146, 11, 64, 14);
    Label6.SetCaption(GbkText(u8"查询条件:"));
    Edit4.SetBounds(212, 8, 150, 20);
    Button6.SetBounds(372, 8, 60, 20);
    Button6.SetCaption(GbkText(u8"查询"));
    // Stays off until GuildSocketConnect, since a query needs a connection.
    Button6.SetEnabled(false);
    Button6.OnClick = [this] { Button6Click(); };

    struct Box {
        forms::CheckBox& box;
        const char8_t* caption;
    };
    const Box boxes[] = {{CheckBox2, u8"捐献物品"}, {CheckBox3, u8"捡起物品"}, {CheckBox11, u8"仓库领取"},
                         {CheckBox12, u8"死亡掉落"}, {CheckBox1, u8"荣耀值"},  {CheckBox4, u8"行会资金"}};
    int x = 8;
    for (const Box& b : boxes) {
        b.box.SetBounds(x, 36, 84, 18);
        b.box.SetCaption(GbkText(b.caption));
        b.box.SetChecked(true);
        x += 88;
    }
    DateTimePicker5.SetBounds(8, 62, 100, 20);
    DateTimePicker6.SetBounds(116, 62, 100, 20);
    DateTimePicker7.SetBounds(224, 62, 80, 20);
    DateTimePicker7.SetKind(forms::DateTimeKind::Time);
    DateTimePicker8.SetBounds(312, 62, 80, 20);
    DateTimePicker8.SetKind(forms::DateTimeKind::Time);
    DateTimePicker8.SetValue({2000, 1, 1, 23, 59, 59});

    Memo1.SetBounds(8, 90, 542, 270);
    Memo1.SetReadOnly(true);
    RzProgressBar1.SetBounds(8, 366, 542, 12);
    // Appears with the first count reply that announces at least one row.
    RzProgressBar1.SetVisible(false);
    StatusBar1.SetPanelWidths({180, 160, 0});
    StatusBar1.SetPanelText(0, GbkText(u8"未连接"));
    StatusBar1.SetPanelText(2, GbkText(u8"ZelunVorn行会日志查询"));

    GuildSocket.OnConnect = [this] { GuildSocketConnect(); };
    GuildSocket.OnClose = [this] { GuildSocketDisconnect(); };
    GuildSocket.OnRead = [this] { GuildSocketRead(); };
    timer1_.SetOnTimer([this] { Timer1Timer(); });
    OnHide = [this] { FormClose(); };
}

TForm3::~TForm3() {
    // Both handlers capture this form; they are cut first so that a hide or close during teardown
    // does not call back into it.
    OnHide = nullptr;
    GuildSocket.OnClose = nullptr;
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::ConnectLogServer(const std::string& address, uint16_t port) {
    GuildSocket.Close();
    GuildSocket.Open(address, port);
}

// One bit for each ticked box, added up: CheckBox2 and CheckBox11 alone give 1 + 4 = 5, all six
// give 63.
int32_t TForm3::ContentMask() const {
    const std::pair<const forms::CheckBox*, int32_t> bits[] = {{&CheckBox2, 1},  {&CheckBox3, 2}, {&CheckBox11, 4},
                                                               {&CheckBox12, 8}, {&CheckBox1, 16}, {&CheckBox4, 32}};
    int32_t mask = 0;
    for (const auto& [box, bit] : bits) {
        if (box->Checked()) mask += bit;
    }
    return mask;
}

// Dates and times travel in one fixed format, whatever the desktop's.
std::string TForm3::QueryText() const {
    const std::string guild = NativeHooks.guildName ? NativeHooks.guildName() : std::string();
    // The order is fixed: kind, search text, content mask, two dates, two times, guild name.
    // Without the guildName hook the text simply ends in "/".
    return std::to_string(GuildLogKind) + "/" + Edit4.Text() + "/" + std::to_string(ContentMask()) + "/" +
           DateTimePicker5.Text() + "/" + DateTimePicker6.Text() + "/" + DateTimePicker7.Text() + "/" +
           DateTimePicker8.Text() + "/" + guild;
}

void TForm3::Button6Click() {
    // The list index becomes the kind that goes out: 0 to 2 turn into 100 to 102.
    GuildLogKind = ComboBox2.ItemIndex() + 100;
    // With no box ticked there is nothing to ask for; returning here keeps the button usable and
    // the old rows on show.
    if (ContentMask() == 0) return;
    const std::string query = QueryText();
    Button6.SetEnabled(false);
    if (GuildSocket.Connected()) GuildSocket.Send("100\t" + EncodeText(query));
    Memo1.Clear();
    GuildLogRows = 0;
}

void TForm3::ComboBox2Change() {
    const bool byType = ComboBox2.ItemIndex() == 2;
    Edit4.SetVisible(!byType);
    Label6.SetVisible(!byType);
    // Searching by type needs no text, so "*" fills the field's place in the query while the edit
    // is hidden. A change to another kind empties the edit again.
    Edit4.SetText(byType ? "*" : "");
}

void TForm3::GuildSocketConnect() {
    Button6.SetEnabled(true);
    StatusBar1.SetPanelText(0, GbkText(u8"已连接"));
}

void TForm3::GuildSocketDisconnect() {
    StatusBar1.SetPanelText(0, GbkText(u8"未连接"));
    Button6.SetEnabled(false);
}

void TForm3::GuildSocketRead() { receiveBuffer_ += GuildSocket.ReadText(); }

void TForm3::Timer1Timer() {
    workBuffer_ += receiveBuffer_;
    receiveBuffer_.clear();
    // From "#abc!#de" the first pass takes "abc" and leaves "#de", which has no "!" and waits for
    // the next tick. Text with a "!" but no "#" is dropped, because rest then stays empty.
    while (workBuffer_.size() >= 2 && workBuffer_.find('!') != std::string::npos) {
        std::string rest;
        const std::string reply = ExtractBetween(workBuffer_, "#", "!", rest);
        workBuffer_ = std::move(rest);
        // Needed to end the loop: a "!" right behind a GBK lead byte is found by the plain search
        // above but not by ExtractBetween, which would hand back the same text forever.
        if (reply.empty()) break;
        HandleReply(DecodeText(reply));
    }
    if (workBuffer_.size() > kMaxWorkBuffer) {
        WriteDebugLog("TForm3.Timer1Timer: unfinished reply dropped");
        workBuffer_.clear();
    }
}

void TForm3::HandleReply(const std::string& text) {
    if (text.find(GbkText(u8"数量")) != std::string::npos) {
        std::string first, count, rest;
        SplitNextField(text, "/", first, rest);
        // The label is whatever follows the count: in a reply of the form first/25/label the count
        // is 25 and the label goes in front of each row until the next count reply.
        SplitNextField(rest, "/", count, GuildLogLabel);
        RzProgressBar1.SetPosition(0);
        GuildLogCount = StrToIntSafe(count, 0);
        if (GuildLogCount < 1) {
            StatusBar1.SetPanelText(0, GuildLogLabel + GbkText(u8"无数据！"));
            Button6.SetEnabled(true);
            return;
        }
        RzProgressBar1.SetVisible(true);
        // Rows already listed do not count toward this announcement. With base 10 and count 40,
        // row 20 puts the bar at (20 - 10) * 100 / 40 = 25.
        GuildLogBase = GuildLogRows;
        StatusBar1.SetPanelText(0, GbkText(u8"正在接收") + GuildLogLabel + GbkText(u8"的数据"));
        return;
    }
    if (text.find("END") != std::string::npos) {
        // After a count below 1 the "no data" text set above stays in the panel.
        if (GuildLogCount > 0) StatusBar1.SetPanelText(0, GbkText(u8"数据接收完成！"));
        Button6.SetEnabled(true);
        return;
    }
    // Eight fields for one row; when the row has fewer, the last ones stay empty. The memo line
    // shows them in another order than they arrive.
    std::string f[8];
    std::string rest = text;
    for (std::string& field : f) {
        std::string next;
        SplitNextField(rest, "/", field, next);
        rest = std::move(next);
    }
    ++GuildLogRows;
    // Rows without an announced count leave the bar where it is.
    if (GuildLogCount > 0) {
        const double percent = (double(GuildLogRows) - GuildLogBase) * 100.0 / GuildLogCount;
        RzProgressBar1.SetPosition(RoundWithin(percent, 0, 100));
    }
    Memo1.AddLine(std::to_string(GuildLogRows) + "\t" + GuildLogLabel + " " + f[0] + "\t" + f[5] + "\t" + f[4] + "\t" +
                  f[1] + "\t" + f[2] + "\t" + f[3] + "\t" + f[6] + "\t" + f[7] + "\t\t");
}

void TForm3::FormClose() {
    if (GuildSocket.Connected()) GuildSocket.Close();
}

}  // namespace vq
