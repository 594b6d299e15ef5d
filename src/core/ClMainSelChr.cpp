// The selection gate: the character requests (create, erase, start, erased characters and their
// restoration) and the messages that answer them.
#include <algorithm>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ReasonText.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int kCharacterGroups = 2;

// One character as the selection gate lists it: name/job/hair/level/sex.
struct ListedCharacter {
    std::string name;
    uint8_t job = 0;
    uint8_t hair = 0;
    uint16_t level = 0;
    uint8_t sex = 0;
};

// Cuts the next five fields off text. False when the name, level or sex is missing, or when the job
// or sex lies outside what the screens can show.
bool CutListedCharacter(std::string& text, ListedCharacter& out) {
    std::string name, job, hair, level, sex;
    SplitNextField(text, "/", name, text);
    SplitNextField(text, "/", job, text);
    SplitNextField(text, "/", hair, text);
    SplitNextField(text, "/", level, text);
    SplitNextField(text, "/", sex, text);
    if (name.empty() || level.empty() || sex.empty()) return false;
    const int32_t jobCode = TextToIntDef(job, 0);
    const int32_t sexCode = TextToIntDef(sex, 0);
    if (jobCode < 0 || jobCode > TSelectChrScene::kMaxJob || sexCode < 0 || sexCode > TSelectChrScene::kMaxSex) {
        WriteDebugLog("character with job " + std::to_string(jobCode) + " and sex " + std::to_string(sexCode) +
                      " skipped");
        return false;
    }
    out.name = std::move(name);
    out.job = static_cast<uint8_t>(jobCode);
    out.sex = static_cast<uint8_t>(sexCode);
    out.hair = static_cast<uint8_t>(std::clamp<int32_t>(TextToIntDef(hair, 0), 0, 0xFF));
    out.level = static_cast<uint16_t>(std::clamp<int32_t>(TextToIntDef(level, 0), 0, 0xFFFF));
    return true;
}

constexpr ReasonText kCreateRefusals[] = {
    {0, u8"[错误] 输入的名称包含非法字符！"},
    {2, u8"[错误] 创建的名称服务器已有"},
    {3, u8"[错误] 服务器只能创建两个游戏人物"},
    {4, u8"[错误] 创建游戏人物时出现错误。"},
};
constexpr const char8_t* kCreateRefusedOther = u8"[错误] 创建游戏人物时出现未知错误";

void ShowBox(const std::string& gbkText) {
    if (FrmDlg) FrmDlg->ShowMessageBox(gbkText, mbOK);
}

}  // namespace

void TfrmMain::SendCreateChr(const std::string& account, const std::string& name, int32_t hair, int32_t job,
                             int32_t sex) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kCreateChr, 0, 0, 0, 0, Session)) +
                  EncodeBodyText(account + "/" + name + "/" + std::to_string(hair) + "/" + std::to_string(job) +
                                 "/" + std::to_string(sex)),
              2);
}

void TfrmMain::SendEraseChr(const std::string& name) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kEraseChr, 0, 0, 0, 0, Session)) + EncodeBodyText(name), 2);
}

void TfrmMain::SendStartChr(const std::string& name) {
    CharName = name;
    SendFrame(EncodeHeader(BuildHeader(reqid::kStartChr, 0, 0, 0, 0, Session)) + EncodeBodyText(Account + "/" + name), 2);
    if (FrmDlg) FrmDlg->btnRecvChrCloseClick();
}

void TfrmMain::SendQueryDelChr() {
    SendFrame(EncodeHeader(BuildHeader(reqid::kQueryDelChr, 0, 0, 0, 0, Session)) +
                  EncodeBodyText(Account + "/" + std::to_string(Session)),
              1);
}

void TfrmMain::SendResDelChr(const std::string& name) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kRestoreDelChr, 0, 0, 0, 0, Session)) + EncodeBodyText(Account + "/" + name),
              1);
}

void TfrmMain::ClientSelectChrMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kCharacterList:
            ClientGetCharacterList(DecodeBodyText(body));
            break;
        case msgid::kCharacterCreated:
        case msgid::kCharacterErased:
        case msgid::kCharacterRestored:
            SendQueryChrList(0);
            break;
        case msgid::kCreateRefused:
            ShowBox(TextForReason(kCreateRefusals, msg.Recog, kCreateRefusedOther));
            break;
        case msgid::kEraseRefused:
            ShowBox(GbkText(u8"[错误] 删除游戏人物时出现错误"));
            break;
        case msgid::kDeletedCharacters:
            ClientGetReceiveDelChrs(DecodeBodyText(body), msg.Recog);
            break;
        case msgid::kNoDeletedCharacters:
            ShowBox(GbkText(u8"[失败] 没有找到被删除的角色"));
            break;
        case msgid::kRestoreTooMany:
            ShowBox(GbkText(u8"[失败] 你最多只能为一个帐号设置两个角色。"));
            break;
        case msgid::kRestoreForbidden:
            ShowBox(GbkText(u8"[失败] 服务器上设置禁止恢复人物。"));
            break;
        default:
            break;
    }
}

// A leading "*" marks the last-played character; the second group decides which slot is chosen.
void TfrmMain::ClientGetCharacterList(const std::string& body) {
    if (!selectChrScene_) return;
    TSelectChrScene& scene = *selectChrScene_;
    scene.ClearSlots();
    std::string text = body;
    int chosen = 0;
    for (int group = 0; group < kCharacterGroups; ++group) {
        ListedCharacter character;
        bool marked = false;
        if (CutListedCharacter(text, character)) {
            if (character.name[0] == '*') {
                character.name.erase(0, 1);
                marked = true;
            }
            scene.AddCharacter(character.name, character.job, character.hair, character.level, character.sex);
        }
        chosen = marked ? 1 : 0;
    }
    scene.ShowChosenSlot(chosen);
}

void TfrmMain::ClientGetReceiveDelChrs(const std::string& body, int32_t count) {
    if (count > 0) {
        LoginStage.DeletedChrList.clear();
        std::string text = body;
        for (int32_t i = 0; i < count && !text.empty(); ++i) {
            ListedCharacter character;
            if (!CutListedCharacter(text, character)) continue;
            LoginStage.DeletedChrList.push_back({text::GbkSafeCut(character.name, TSelectChrScene::kMaxNameBytes),
                                                 character.job, character.hair, character.level, character.sex});
        }
    }
    if (!LoginStage.DeletedChrList.empty() && FrmDlg) FrmDlg->dwRecoverChr->SetVisible(true);
}

}  // namespace vq
