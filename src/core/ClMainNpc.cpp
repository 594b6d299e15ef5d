// The message area of NPC talk, goods, shops and storage: its arm, its per-message helpers and its
// senders. The trade messages have a file of their own (ClMainNpcTrade.cpp).
#include "core/ClMainNpc.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainBarRequests.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/NpcBound.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// The dice message: its first kDiceCodeLength characters decode to the 16 dice bytes, the rest is
// the command sent back when the dice have stopped.
constexpr size_t kDiceCodeLength = 22, kDiceBytes = 16;

// Message 643: a say text "title/text" of the NPC in Recog; Param is the window kind, Tag and Series
// the place of a picture window. A new NPC closes what the last one opened.
void NpcSay(TMerchantState& merchant, TFrmDlg* dialogs, const TMessageHeader& msg, const std::string& body) {
    RecordNpcCell();
    if (msg.Recog != merchant.CurrentNpcId) {
        merchant.CurrentNpcId = msg.Recog;
        if (dialogs) {
            dialogs->ResetMerchantGoods();
            dialogs->CloseNpcDialogs();
        }
    }
    ++merchant.NpcSayCount;
    std::string title, text;
    SplitNextField(DecodeBodyText(body), "/", title, text);
    if (dialogs) dialogs->OpenNpcDialog(msg.Param, msg.Tag, msg.Series, title, text);
}

// Message 1200: the dice of the NPC in Recog, Param of them (at most ten), roll in a box that closes
// by itself; then the command goes back to the NPC.
void NpcDice(TNpcArea& area, TFrmDlg* dialogs, const TMessageHeader& msg, const std::string& body) {
    std::array<uint8_t, kDiceBytes> faces{};
    DecodeBodyBytes(std::string_view(body).substr(0, kDiceCodeLength), faces);
    const std::string command = body.size() > kDiceCodeLength ? DecodeBodyText(body.substr(kDiceCodeLength)) : "";
    if (!dialogs) return;
    TMessageBoxWindow& box = dialogs->MessageBox();
    box.DiceCount = std::clamp<int32_t>(msg.Param, 0, TMessageBoxWindow::kMaxDice);
    for (int i = 0; i < TMessageBoxWindow::kMaxDice; ++i) box.DiceRolls[size_t(i)].FinalFace = faces[size_t(i)];
    box.MsgDlgStyle = 0;
    box.Show("", 0);
    area.SendNpcDialogChoice(msg.Recog, command);
}

// Message 767: a question for the player, or "question/@yes-command/no-command", whose answer goes
// out as request 20165 with the command of the answer (nothing for an empty one).
void NpcQuestion(TfrmMain& form, TMerchantState& merchant, TFrmDlg* dialogs, const std::string& body) {
    merchant.NpcReplyTick.Release(sys::TickMs());
    const std::string text = DecodeBodyText(body);
    if (!dialogs) return;
    if (text.find("/@") == std::string::npos) {
        dialogs->MessageBox().Show(text, mbOK);
        return;
    }
    std::string question, rest, yes, no;
    SplitNextField(text, "/", question, rest);
    SplitNextField(rest, "/", yes, no);
    const std::string& answer = dialogs->MessageBox().Show(question, mbOK | mbCancel) == mrOk ? yes : no;
    if (!answer.empty()) form.BarRequestsArea().SendSighIconMsg(answer);
}

// What an "@@" command asks for: the prompt of its input box and the check of the typed text (the
// refusal's message, empty when the input is taken).
struct InputPrompt {
    std::string command;
    std::string prompt;
    std::string (*refusal)(const std::string& input) = nullptr;
};

std::string RefuseString(const std::string& input) {
    if (input.empty()) return GbkText(u8"信息不能为空！");
    if (input.find('/') != std::string::npos || text::GbkFind(input, '\\') != std::string::npos)
        return GbkText(u8"输入数据中包含了非法符号，请重新输入！");
    return {};
}

std::string RefuseInteger(const std::string& input) {
    if (input.empty()) return GbkText(u8"信息不能为空！");
    if (!IsAllDigits(input)) return GbkText(u8"输入数据中包含了非法符号，请重新输入！");
    constexpr std::string_view kLimit = "2147483647";
    const std::string_view digits = std::string_view(input).substr(std::min(input.find_first_not_of('0'), input.size()));
    if (digits.size() > kLimit.size() || (digits.size() == kLimit.size() && digits >= kLimit))
        return GbkText(u8"输入数字范围必须在0到21亿之间，请重新输入！");
    return {};
}

InputPrompt PromptOf(const std::string& command) {
    if (command == "@@buildguildnow") return {command, GbkText(u8"请输入建立这个行会名称.")};
    if (command.find("@@InPutString") != std::string::npos) return {command, GbkText(u8"输入信息"), RefuseString};
    if (command.find("@@InPutInteger") != std::string::npos) return {command, GbkText(u8"输入信息"), RefuseInteger};
    const size_t bar = text::GbkFind(command, '|');
    if (bar == std::string::npos) return {command, GbkText(u8"输入信息")};
    return {command.substr(0, bar), command.substr(bar + 1)};
}

}  // namespace

std::string NpcItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item, int32_t session) {
    const uint32_t serial = static_cast<uint32_t>(item.Serial());
    return EncodeHeader(BuildHeader(ident, npcId, static_cast<int32_t>(serial & 0xFFFF),
                                    static_cast<int32_t>(serial >> 16), 0, session)) +
           EncodeBodyText(item.Std.Name());
}

void TNpcArea::ClientNpcMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kNpcSay: return NpcSay(merchant_, dialogs, msg, body);
        case msgid::kNpcClose:
            if (dialogs) dialogs->CloseNpcDialogs();
            return;
        case msgid::kMerchantHide:
            if (dialogs && dialogs->MerchantDlg().Shown()) {
                dialogs->MerchantDlg().Hide();
                dialogs->HeroIcon().ShowAgain();
            }
            return;
        case msgid::kNpcQuestion: return NpcQuestion(form_, merchant_, dialogs, body);
        case msgid::kDice: return NpcDice(*this, dialogs, msg, body);
        default:
            if (!ClientNpcTradeMessage(msg, body)) form_.LogUnhandledMessage(msg);
    }
}

void TNpcArea::SendNpcDialogChoice(int32_t npcId, const std::string& command) {
    TFrmDlg* dialogs = Dialogs();
    std::string sent = command;
    if (command.starts_with("@@@") && dialogs) {
        const size_t bar = text::GbkFind(command, '|');
        const std::string question = bar == std::string::npos ? GbkText(u8"确定？") : command.substr(bar + 1);
        if (dialogs->MessageBox().Show(question, mbOK | mbCancel) != mrOk) return;
        sent = command.substr(2, bar == std::string::npos ? std::string::npos : bar - 2);
    } else if (command.starts_with("@@") && dialogs) {
        const InputPrompt prompt = PromptOf(command);
        if (dialogs->MessageBox().Show(prompt.prompt, mbOK | mbInput) != mrOk) return;
        const std::string input = Trim(dialogs->MessageBox().MsgDlgInput);
        if (prompt.refusal) {
            if (const std::string refused = prompt.refusal(input); !refused.empty()) {
                dialogs->MessageBox().Show(refused, mbOK);
                return;
            }
        }
        sent = prompt.command + '\r' + input;
    }
    link_.SendFrame(TextRequest(reqid::kNpcDialogChoice, npcId, 0, sent), 1);
}

void TNpcArea::SendNpcDialogClose() { link_.SendRequest(reqid::kNpcDialogClose, 0, 0, 0, 0); }

void TNpcArea::SendDiceDone() { link_.SendRequest(reqid::kDiceDone, 0, 0, 0, 0); }

void TNpcArea::SendItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item) {
    link_.SendFrame(NpcItemRequest(ident, npcId, item, link_.SessionNumber()), 1);
}

void TNpcArea::SendSellPriceQuery(int32_t npcId, const TClientItem& item) {
    SendItemRequest(reqid::kSellPriceQuery, npcId, item);
}

void TNpcArea::SendRepairCostQuery(int32_t npcId, const TClientItem& item) {
    SendItemRequest(reqid::kRepairCostQuery, npcId, item);
}

void TNpcArea::SendItemSubmit(int32_t npcId, const TClientItem& item) {
    SendItemRequest(reqid::kItemSubmit, npcId, item);
}

}  // namespace vq
