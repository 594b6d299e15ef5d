/*
 * Bind routes the three switches to their click handlers and the help button straight to the main
 * form's craft area. Public chat is switched here alone, with a note on the chat board, while
 * whispers and guild chat share FlipServerSwitch, which sends a command as a chat line. The flags
 * are public members that start out matching no particular picture until the first click sets one.
 */
#include "dialogs/chat/ChatSwitches.h"

#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/ClMainCraft.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"

namespace vq {
namespace {

// The help button asks the server's add-star service for its help page.
constexpr int32_t kHelpSubCode = 31;
// The switches: pictures (+ 0 or 1 by the flag) in Data\Prguse3 and the places they move to.
constexpr int kPublicChatPicture = 280, kWhisperPicture = 284, kGuildChatPicture = 286;
constexpr int kSwitchLeft = 175, kWhisperSwitchTop = 160, kGuildSwitchTop = 180;
constexpr int kSwitchNoteColor = 219;
constexpr uint32_t kSwitchNoteBack = 0xFFFFFF;

}  // namespace

void TChatSwitches::Bind() {
    TFrmDlg& f = form_;
    f.RefusePublicChat->OnClick = [this](engine::TEngDConTrol*, int, int) { RefusePublicChatClick(); };
    f.RefuseWHISPER->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseWHISPERClick(); };
    f.Refuseguild->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseguildClick(); };
    f.DSayRecord->OnClick = [](engine::TEngDConTrol*, int, int) {
        if (frmMain) frmMain->CraftArea().SendAddstarItem(kHelpSubCode);
    };
}

void TChatSwitches::RefusePublicChatClick() {
    PublicChatRefused = !PublicChatRefused;
    // Taken after the flip, so the picture shows the new state: 281 when refused, 280 when
    // allowed.
    form_.RefusePublicChat->UseLibraryImage(ImageLibrary(LibSlot::Prguse3),
                                            kPublicChatPicture + int(PublicChatRefused));
    // The flag and picture have already changed together by now; only the note needs the main
    // form.
    if (!frmMain) return;
    const std::string note = PublicChatRefused ? GbkText(u8"[禁止接收公聊]") : GbkText(u8"[允许接收公聊]");
    frmMain->DrawScreen().AddChatLine(note, frmMain->PaletteColor(kSwitchNoteColor), kSwitchNoteBack);
}

void TChatSwitches::RefuseWHISPERClick() {
    FlipServerSwitch(*form_.RefuseWHISPER, WhispersRefused, kWhisperPicture, kWhisperSwitchTop,
                     GbkText(u8"@拒绝私聊"));
}

void TChatSwitches::RefuseguildClick() {
    FlipServerSwitch(*form_.Refuseguild, GuildChatRefused, kGuildChatPicture, kGuildSwitchTop,
                     GbkText(u8"@拒绝行会聊天"));
}

void TChatSwitches::FlipServerSwitch(engine::TEngDButton& button, bool& refused, int picture, int top,
                                     const std::string& command) {
    // The picture is taken before the flip. WhispersRefused starts true, so the first click shows
    // 284 + 1 = 285 and leaves the flag false; the second shows 284 and leaves it true.
    button.UseLibraryImage(ImageLibrary(LibSlot::Prguse3), picture + int(refused));
    button.Left = kSwitchLeft;
    button.Top = top;
    refused = !refused;
    // The same text goes out in both directions, so it carries no state. The flag has flipped
    // without waiting for an answer, and flips even when there is no main form to send through.
    if (frmMain) frmMain->ChatArea().SendChatLine(command);
}

}  // namespace vq
