// The login window (login, new account, change password, close) and the server-selection window.
#include <array>
#include <string>

#include "core/ChgPass.h"
#include "core/ClMain.h"
#include "core/ClMainLogin.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/NewAccount.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/app/Application.h"
#include "platform/fs/SafeName.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int32_t kPlainBlend = 2;
constexpr uint32_t kServerNameColor = 0xFFF7EF8C;
constexpr uint8_t kServerNameFont = 3;
// Laid-out places of the server buttons: one below the other from y 100, 45 apart; a single button
// sits in the middle, two buttons around it.
constexpr int kServerButtonsTop = 100;
constexpr int kServerButtonsStep = 45;
constexpr int kSingleServerTop = 204;
constexpr int kTwoServersTop = 190;

// Returns null when the control has no library bound, and otherwise whatever the library gives for
// the index, so callers must be ready for a missing picture.
engine::TEngEIImages* Picture(engine::TEngDConTrol* control, int index) {
    return control->ImageLibrary ? control->ImageLibrary->ImageAt(index) : nullptr;
}

// A modal native window, when the application runs and the window is not open already.
bool CanOpenModal(const forms::Form* form) {
    return form && !form->Modal() && app::Application::Current();
}

// The array order is the link between buttons and servers: position i here stands for entry i of
// LoginStage.ServerList. ServerSlot, the painting, the clicks and ShowServerSelection all rely on
// it.
std::array<engine::TEngDButton*, 6> ServerButtons(const TFrmDlg& dlg) {
    return {dlg.DSServer1, dlg.DSServer2, dlg.DSServer3, dlg.DSServer4, dlg.DSServer5, dlg.DSServer6};
}

// The server button's number minus one: 0 for DSServer1 .. 5 for DSServer6; -1 for another control.
int ServerSlot(const TFrmDlg& dlg, const engine::TEngDConTrol* control) {
    const auto buttons = ServerButtons(dlg);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == control) return static_cast<int>(i);
    }
    return -1;
}

// The name of the server of a slot; empty beyond the end of the list.
std::string ServerNameOfSlot(int slot) {
    const std::vector<TServerEntry>& servers = LoginStage.ServerList;
    // The sign test keeps the -1 that ServerSlot gives for a foreign control from being used as an
    // index. The resulting empty name is what the painter and the click handler take as "no server
    // here".
    return slot >= 0 && static_cast<size_t>(slot) < servers.size() ? servers[size_t(slot)].name : std::string();
}

}  // namespace

void TFrmDlg::BindLoginDialogs() {
    // Adapts a member handler to the OnClick signature by dropping the click coordinates. The
    // callbacks hold this form's pointer, so the form must live as long as the controls can call
    // them.
    const auto click = [this](void (TFrmDlg::*handler)(engine::TEngDConTrol*)) {
        return [this, handler](engine::TEngDConTrol* sender, int, int) { (this->*handler)(sender); };
    };
    const auto pressedOnly = [this](engine::TEngDConTrol* sender, int32_t mode) { DLoginNewDirectPaint(sender, mode); };
    DLogIn->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t mode) { DLogInDirectPaint(sender, mode); };
    DLoginOk->OnClick = click(&TFrmDlg::DLoginOkClick);
    DLoginChgPw->OnClick = click(&TFrmDlg::DLoginChgPwClick);
    DLoginNew->OnClick = click(&TFrmDlg::DLoginNewClick);
    DLoginClose->OnClick = click(&TFrmDlg::DLoginCloseClick);
    for (engine::TEngDButton* button : {DLoginOk, DLoginChgPw, DLoginNew, DLoginClose, DSSrvClose}) {
        button->OnDirectPaint = pressedOnly;
    }
    DSSrvClose->OnClick = click(&TFrmDlg::DSSrvCloseClick);
    // All six buttons share one painter and one click handler, which find out their server from
    // the sender.
    for (engine::TEngDButton* button : ServerButtons(*this)) {
        button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t mode) { DMsgDlgOkDirectPaint(sender, mode); };
        button->OnClick = click(&TFrmDlg::DSServer1Click);
    }
}

void TFrmDlg::DLogInDirectPaint(engine::TEngDConTrol* /*sender*/, int32_t /*blendMode*/) { DrawLoginVersionText(); }

void TFrmDlg::DLoginNewDirectPaint(engine::TEngDConTrol* sender, int32_t /*blendMode*/) {
    // The cast is unchecked, so this painter may be bound only to controls that are TEngDButton
    // objects.
    auto* button = static_cast<engine::TEngDButton*>(sender);
    if (!button->Pressed || !ImageDraw) return;
    ImageDraw->DrawImage(Picture(button, button->ImageIndex), button->AbsoluteX(button->Left),
                         button->AbsoluteY(button->Top), kPlainBlend, 255);
}

void TFrmDlg::DMsgDlgOkDirectPaint(engine::TEngDConTrol* sender, int32_t /*blendMode*/) {
    if (!ImageDraw) return;
    auto* button = static_cast<engine::TEngDButton*>(sender);
    const int x = button->AbsoluteX(button->Left);
    const int y = button->AbsoluteY(button->Top);
    // The pressed face is the picture right after the released one: with ImageIndex 2, picture 2
    // is drawn when released and 3 when pressed.
    engine::TEngEIImages* face = Picture(button, button->ImageIndex + (button->Pressed ? 1 : 0));
    ImageDraw->DrawImage(face, x, y, kPlainBlend, 255);

    // The list keeps names in GBK; they are widened first because measuring and drawing take
    // UTF-16 text.
    const std::u16string name = engine::WideFromGbk(ServerNameOfSlot(ServerSlot(*this, button)));
    if (name.empty()) return;
    // The name is centred as if each 12 pixels of its measured width took 16.
    const int width = face ? face->Width : 0;
    const int height = face ? face->Height : 0;
    // The division is whole-numbered and comes first: a measured width of 60 counts as 80, but 59
    // as only 64. On a face 120 wide, 60 gives an offset of 20. Without a face the width is 0 and
    // the text centres on the button's left edge.
    const int textX = x + (width - ImageDraw->MeasureWidth(name) / 12 * 16) / 2;
    const int textY = y + (height - ImageDraw->MeasureHeight(name)) / 2;
    if (button->Pressed) {
        // Pressed text sits one pixel further right and one lower than released text, following
        // the pushed-in face.
        ImageDraw->DrawFontText(name, textX + 1, textY - 2, false, 0, true, kServerNameColor, false, kServerNameFont);
    } else {
        ImageDraw->DrawFontText(name, textX, textY - 3, false, 0, true, kServerNameColor, false, kServerNameFont);
    }
}

void TFrmDlg::DLoginOkClick(engine::TEngDConTrol* /*sender*/) {
    if (frmMain) frmMain->SubmitLogin();
}

void TFrmDlg::DLoginNewClick(engine::TEngDConTrol* /*sender*/) {
    if (Form7) Form7->Hide();
    if (CanOpenModal(FrmNewAccount)) FrmNewAccount->OpenNew();
}

void TFrmDlg::DLoginChgPwClick(engine::TEngDConTrol* /*sender*/) {
    if (CanOpenModal(FrmChgPass)) FrmChgPass->ShowModal();
}

void TFrmDlg::DLoginCloseClick(engine::TEngDConTrol* /*sender*/) {
    if (frmMain) frmMain->FormClose();
}

// Expects LoginStage.ServerList to be filled already. Visibility and tops are set afresh on each
// call, so a list of another length leaves nothing behind from the last showing.
void TFrmDlg::ShowServerSelection() {
    const auto buttons = ServerButtons(*this);
    const size_t count = LoginStage.ServerList.size();
    // Without servers, or with more than there are buttons, every button shows.
    const size_t shown = count == 0 || count >= buttons.size() ? buttons.size() : count;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Visible = i < shown;
        buttons[i]->Top = kServerButtonsTop + kServerButtonsStep * static_cast<int>(i);
    }
    // This must follow the loop, which has just put the first buttons at 100 and 145. One server
    // moves to 204, two move to 190 and 235.
    if (count == 1) {
        DSServer1->Top = kSingleServerTop;
    } else if (count == 2) {
        DSServer1->Top = kTwoServersTop;
        DSServer2->Top = kTwoServersTop + kServerButtonsStep;
    }
    DSelServerDlg->SetVisible(true);
}

void TFrmDlg::DSServer1Click(engine::TEngDConTrol* sender) {
    // A copy of the name is taken, so the later steps do not depend on the list staying unchanged.
    // A button without a server does nothing and the window stays open.
    const std::string name = ServerNameOfSlot(ServerSlot(*this, sender));
    if (name.empty()) return;
    if (frmMain) frmMain->LoginArea().SendServerChoice(name);
    DSelServerDlg->SetVisible(false);
    // The server is sent the name as listed, while ServerName keeps the form passed through
    // SafeBaseName, so the two may differ.
    LoginStage.ServerName = fs::SafeBaseName(name);
}

void TFrmDlg::DSSrvCloseClick(engine::TEngDConTrol* /*sender*/) {
    DSelServerDlg->SetVisible(false);
    if (frmMain) frmMain->FormClose();
}

}  // namespace vq
