// The selection gate: the character requests (create, erase, start, erased characters and their
// restoration) and the messages that answer them.
#include "core/ClMainSelChr.h"

#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/LoginFields.h"
#include "core/ReasonText.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/login/RecoverChrWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

// Sends the character requests of the selection screen and applies their answers. Each request is
// a header with a text of fields joined by slashes, built through SendText. An accepted create,
// erase or restore changes nothing locally: it asks for the character list again, and that answer
// refills the scene's slots. Refusals only show a box. Erased characters are kept in stage_ for
// the recovery window.
constexpr int kCharacterGroups = 2;

// Reason 1 has no row, so it is passed over for the general text below.
constexpr ReasonText kCreateRefusals[] = {
    {0, u8"[错误] 输入的名称包含非法字符！"},
    {2, u8"[错误] 创建的名称服务器已有"},
    {3, u8"[错误] 服务器只能创建两个游戏人物"},
    {4, u8"[错误] 创建游戏人物时出现错误。"},
};
constexpr const char8_t* kCreateRefusedOther = u8"[错误] 创建游戏人物时出现未知错误";

void ShowBox(TFrmDlg* dialogs, const std::string& gbkText) {
    if (dialogs) dialogs->MessageBox().Show(gbkText, mbOK);
}

}  // namespace

// Only the series field carries a value; the other three number fields are 0, and the details
// travel in the text.
void TSelChrArea::SendText(uint16_t ident, int32_t series, const std::string& text, int counterMode) {
    link_.SendFrame(EncodeHeader(BuildHeader(ident, 0, 0, 0, series, link_.SessionNumber())) + EncodeBodyText(text),
                    counterMode);
}

void TSelChrArea::SendQueryChrList(int32_t flag) {
    SendText(reqid::kQueryChrList, flag, form_.Account + "/" + std::to_string(link_.SessionNumber()), 2);
}

void TSelChrArea::SendCreateChr(const std::string& account, const std::string& name, int32_t hair, int32_t job,
                                int32_t sex) {
    // Hair comes before job here, while the scene's AddCharacter takes job before hair. The fields
    // are not escaped, so none may contain a slash.
    SendText(reqid::kCreateChr, 0,
             account + "/" + name + "/" + std::to_string(hair) + "/" + std::to_string(job) + "/" + std::to_string(sex),
             2);
}

void TSelChrArea::SendEraseChr(const std::string& name) { SendText(reqid::kEraseChr, 0, name, 2); }

void TSelChrArea::SendStartChr(const std::string& name) {
    // Kept for the whole game: the lost-item list compares its owners with this name to put the
    // player's own items first.
    form_.CharName = name;
    SendText(reqid::kStartChr, 0, form_.Account + "/" + name, 2);
    if (Dialogs()) Dialogs()->RecoverChr().btnRecvChrCloseClick();
}

void TSelChrArea::SendQueryDelChr() {
    SendText(reqid::kQueryDelChr, 0, form_.Account + "/" + std::to_string(link_.SessionNumber()), 1);
}

void TSelChrArea::SendResDelChr(const std::string& name) {
    SendText(reqid::kRestoreDelChr, 0, form_.Account + "/" + name, 1);
}

void TSelChrArea::ClientSelectChrMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kCharacterList:
            ClientGetCharacterList(DecodeBodyText(body));
            break;
        case msgid::kCharacterCreated:
        case msgid::kCharacterErased:
        case msgid::kCharacterRestored:
            // The slots are rebuilt from the server's list rather than patched, so the screen
            // cannot differ from what the server holds.
            SendQueryChrList(0);
            break;
        case msgid::kCreateRefused:
            ShowBox(Dialogs(), TextForReason(kCreateRefusals, msg.Recog, kCreateRefusedOther));
            break;
        case msgid::kEraseRefused:
            ShowBox(Dialogs(), GbkText(u8"[错误] 删除游戏人物时出现错误"));
            break;
        case msgid::kDeletedCharacters:
            // Recog is the number of characters the server says it lists.
            ClientGetReceiveDelChrs(DecodeBodyText(body), msg.Recog);
            break;
        case msgid::kNoDeletedCharacters:
            ShowBox(Dialogs(), GbkText(u8"[失败] 没有找到被删除的角色"));
            break;
        case msgid::kRestoreTooMany:
            ShowBox(Dialogs(), GbkText(u8"[失败] 你最多只能为一个帐号设置两个角色。"));
            break;
        case msgid::kRestoreForbidden:
            ShowBox(Dialogs(), GbkText(u8"[失败] 服务器上设置禁止恢复人物。"));
            break;
        default:
            break;
    }
}

// A leading "*" marks the last-played character; the second group decides which slot is chosen.
void TSelChrArea::ClientGetCharacterList(const std::string& body) {
    TSelectChrScene* scene = form_.SelectChrScene();
    if (!scene) return;
    scene->ClearSlots();
    // A working copy, because each cut takes one character off its front.
    std::string text = body;
    int chosen = 0;
    for (int group = 0; group < kCharacterGroups; ++group) {
        ListedCharacter character;
        bool marked = false;
        if (CutListedCharacter(text, character)) {
            // An empty name is no problem here: index 0 of an empty string reads as the zero
            // character.
            if (character.name[0] == '*') {
                character.name.erase(0, 1);
                marked = true;
            }
            scene->AddCharacter(character.name, character.job, character.hair, character.level, character.sex);
        }
        // Overwritten in each pass, so the last group decides: a mark on the first gives 1 and
        // then 0 again, a mark on the second gives 1, and no mark gives 0.
        chosen = marked ? 1 : 0;
    }
    scene->ShowChosenSlot(chosen);
}

// A count of 0 or less leaves the earlier list in place, and the window still opens if that list
// has entries.
void TSelChrArea::ClientGetReceiveDelChrs(const std::string& body, int32_t count) {
    if (count > 0) {
        stage_.DeletedChrList.clear();
        std::string text = body;
        // Ends at the count or at the end of the text, whichever comes first: a count of 5 with
        // text for 3 gives 3 entries. A group that cannot be cut still uses up one step, so the
        // loop ends even if the text does not shrink.
        for (int32_t i = 0; i < count && !text.empty(); ++i) {
            ListedCharacter character;
            if (!CutListedCharacter(text, character)) continue;
            stage_.DeletedChrList.push_back({text::GbkSafeCut(character.name, TSelectChrScene::kMaxNameBytes),
                                             character.job, character.hair, character.level, character.sex});
        }
    }
    // Tests the list and not the count, so a message whose groups were all unreadable opens no
    // empty window.
    if (!stage_.DeletedChrList.empty() && Dialogs()) Dialogs()->dwRecoverChr->SetVisible(true);
}

}  // namespace vq
