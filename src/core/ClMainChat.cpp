#include "core/ClMainChat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "core/ClMain.h"
#include "core/EdChat.h"
#include "core/HUtil32.h"
#include "core/MsgEdit.h"
#include "core/NativeForms.h"
#include "core/OptionsFile.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShareWorld.h"

namespace vq {

namespace {

constexpr char kPasswordSwitch[] = "@password";
constexpr int kWhisperColor = 180;
constexpr char kPasswordMask = '*';
constexpr int kMaxPromptAsks = 5;
// The prompt kinds that ask again for an empty answer: the plain prompt and the wrong-password one.
constexpr uint8_t kAskAgainKind = 6, kAskAgainWrongKind = 7;

// The characters whose "@" commands are kept in the chat history.
constexpr std::array<const char*, 7> kStaffNames = {"GameMaster", "GameMaster2", "Admin",  "Operator",
                                                    "Support",    "Moderator",   "Keeper"};

// The prompt of each kind of the security-password message; kinds past the table ask nothing.
const char8_t* const kPromptTexts[] = {
    u8"请输入4-7位安全密码：\\（安全密码用于仓库锁和登录锁的操作）",
    u8"请输入安全密码：",
    u8"请输入安全密码：",
    u8"请输入一个新的4-7位安全密码：",
    u8"请重复输入一次安全密码：",
    nullptr,  // 5: the wrong-password text with the tries left
    u8"请输入安全密码：",
    nullptr,  // 7: as 5
};
constexpr char8_t kWrongPasswordFormat[] =
    u8"您输入的安全密码不正确，原因可能是：\\忘记密码、未区分字母大小写、未开启小键盘。\\请重新输入：(剩余%d次)";

void KeepBounded(std::vector<std::string>& list, size_t limit) {
    if (list.size() > limit) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - limit));
}

std::string PromptText(uint8_t kind, uint8_t tries) {
    if (kind >= std::size(kPromptTexts)) return {};
    if (const char8_t* text = kPromptTexts[kind]) return GbkText(text);
    std::string format = GbkText(kWrongPasswordFormat);
    const size_t at = format.find("%d");
    return format.replace(at, 2, std::to_string(tries));
}

bool RefusesEmptyAnswer(uint8_t kind) { return kind == kAskAgainKind || kind == kAskAgainWrongKind; }

void SetMsgInputMask(char mask) {
    if (Form6) Form6->Edit1.SetPasswordChar(mask);
}

bool IsStaffName(const std::string& name) {
    return std::find(kStaffNames.begin(), kStaffNames.end(), name) != kStaffNames.end();
}

}  // namespace

void TChatArea::SendChatLine(const std::string& text) {
    forms::Edit* chatLine = Form4 ? &Form4->EdChat : nullptr;
    if (text == kPasswordSwitch) {
        if (chatLine) chatLine->SetPasswordChar(chatLine->PasswordChar() == 0 ? kPasswordMask : 0);
        return;
    }
    if (chatLine && chatLine->PasswordChar() == kPasswordMask) chatLine->SetPasswordChar(0);
    const bool whisper = !text.empty() && text[0] == '/';
    // A whisper goes to the name right after the "/": without one nothing is sent, and the board says
    // what is missing.
    const bool named = whisper && text.size() > 1 && text[1] != ' ';
    if (whisper && !named) {
        form_.DrawScreen().AddChatLine(GbkText(u8"私聊未发送：请在“/”后写上对方的名字，如 /名字 内容"),
                                       form_.PaletteColor(kWhisperColor), 0xFFFFFFFFu);
    } else {
        SendChatRequest(text);
    }
    if (named) {
        form_.DrawScreen().AddChatLine(text, form_.PaletteColor(kWhisperColor), 0xFFFFFFFFu);
        std::string name, rest;
        SplitNextField(std::string_view(text).substr(1), " ", name, rest);
        LastWhisperName = name;
        std::vector<std::string>& names = chat_.WhisperNames;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        KeepBounded(names, TChatState::kMaxWhisperNames);
    }
    if (text.empty() || text[0] != '@' || IsStaffName(form_.CharName)) {
        input_.ChatHistory.push_back(text);
        KeepBounded(input_.ChatHistory, TChatState::kMaxChatHistory);
    }
}

void TChatArea::SendChatRequest(const std::string& text) {
    link_.SendFrame(TextRequest(reqid::kChatLine, text), 1);
}

void TChatArea::ClientChatMessage(const TMessageHeader& msg, const std::string&) {
    SecurityPasswordPrompt(static_cast<uint8_t>(msg.Recog), static_cast<uint8_t>(msg.Tag));
}

void TChatArea::SecurityPasswordPrompt(uint8_t kind, uint8_t tries) {
    const std::string prompt = PromptText(kind, tries);
    TFrmDlg* dialogs = Dialogs();
    if (prompt.empty() || !dialogs) return;
    SetMsgInputMask(kPasswordMask);
    std::string answer;
    bool answered = false;
    // Asked until the player answers or closes the box. Kinds 6 and 7 refuse an empty answer and ask
    // again (a few times at most); the others take it and send the default text.
    for (int asked = 0; asked < kMaxPromptAsks && dialogs->MessageBox().Show(prompt, mbOK | mbInput) == mrOk; ++asked) {
        answer.swap(dialogs->MessageBox().MsgDlgInput);
        WipeText(dialogs->MessageBox().MsgDlgInput);
        answered = !answer.empty() || !RefusesEmptyAnswer(kind);
        if (answered) break;
        dialogs->MessageBox().Show(GbkText(u8"密码不能为空，请重新输入！"), mbOK);
    }
    WipeText(dialogs->MessageBox().MsgDlgInput);
    if (Form6) Form6->Edit1.SetText("");
    SetMsgInputMask(0);
    if (answered && answer.empty()) answer = ReadSecurityPasswordDefault();
    if (answered && !answer.empty()) SendChatRequest(answer);
    WipeText(answer);
}

}  // namespace vq
