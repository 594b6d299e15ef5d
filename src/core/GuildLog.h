#pragma once
// The guild-log window: searches the guild's log on a log server of its own over a separate
// connection. One query line per search; the answer is a count line, the rows and an end line,
// picked out of the received text once a second.
#include <cstdint>
#include <string>

#include "platform/app/Timer.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/net/AsyncSocket.h"

namespace vq {

class TForm3 : public forms::Form {
public:
    // Text waiting for its closing mark is dropped beyond this.
    static constexpr size_t kMaxWorkBuffer = 1u << 20;

    explicit TForm3(forms::FormManager& manager);
    ~TForm3() override;

    forms::ComboBox& ComboBox2;
    forms::Label& Label6;
    forms::Edit& Edit4;
    forms::Button& Button6;
    forms::CheckBox& CheckBox2;
    forms::CheckBox& CheckBox3;
    forms::CheckBox& CheckBox11;
    forms::CheckBox& CheckBox12;
    forms::CheckBox& CheckBox1;
    forms::CheckBox& CheckBox4;
    forms::DateTimePicker& DateTimePicker5;
    forms::DateTimePicker& DateTimePicker6;
    forms::DateTimePicker& DateTimePicker7;
    forms::DateTimePicker& DateTimePicker8;
    forms::Memo& Memo1;
    forms::ProgressBar& RzProgressBar1;
    forms::StatusBar& StatusBar1;
    net::AsyncSocket GuildSocket;

    int32_t GuildLogKind = 100;
    int32_t GuildLogRows = 0;
    int32_t GuildLogCount = 0;
    int32_t GuildLogBase = 0;
    std::string GuildLogLabel;

    // The game server named the log server: the connection is made anew to it.
    void ConnectLogServer(const std::string& address, uint16_t port);

    // The query text before its encoding.
    std::string QueryText() const;
    void Button6Click();
    void ComboBox2Change();
    void GuildSocketConnect();
    void GuildSocketDisconnect();
    void GuildSocketRead();
    // The pump; the timer never runs it again while it runs.
    void Timer1Timer();
    // Closing (hiding) the window ends the connection.
    void FormClose();

private:
    void HandleReply(const std::string& text);
    int32_t ContentMask() const;

    std::string receiveBuffer_;
    std::string workBuffer_;
    app::Timer timer1_{1000, true};
};

extern TForm3* Form3;

}  // namespace vq
