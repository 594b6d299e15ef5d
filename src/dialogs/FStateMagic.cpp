// The magic page: the player's magics five to a page with icon, level, training and hot key, the
// page buttons, and the modal hot-key selector whose choice goes to the server.
#include <algorithm>
#include <array>

#include "core/ClMain.h"
#include "core/ClMainCharRequests.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "engine/EngVorn3QIL.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::DrawText;
using charwin::kSilver;

// The row buttons, the page's list and the paging all multiply the page number by this. The + 4 in
// DStPageUpClick is this value less one, so the two have to change together.
constexpr int kRowsPerPage = 5;
constexpr uint8_t kNoIcon = 91;
// Picture of hot key '1'; the keys '1' to '8' use 248 to 255, so '3' is drawn with 250.
constexpr int32_t kFirstKeyPicture = 248;
// The rows stand 45 pixels apart; the liquor skill's fill and level follow a step of 37.
constexpr magicrows::Layout kMagicRows{
    {69, 68, 45}, {95, 68, 45}, {73, 53, 45}, {89, 68, 45}, {119, 68, 45},
    {131, 53, 45}, {69, 72, 45}, {82, 72, 37}, {158, 53, 37},
};

// The hot key each selector button gives.
struct KeyButton {
    engine::TEngDButton* button;
    // '1' to '8' for the plain buttons, 'E' to 'L' for the DKsCon ones, and 0 for DKsNone, which
    // takes the hot key away.
    uint8_t key;
};

// The one table behind binding, painting and clicking the selector's buttons. It is built from the
// form's pointers at each call, so the form's buttons have to exist before it is used.
std::array<KeyButton, 17> KeyButtons(const TFrmDlg& d) {
    return {{{d.DKsF1, '1'},    {d.DKsF2, '2'},    {d.DKsF3, '3'},    {d.DKsF4, '4'},    {d.DKsF5, '5'},
             {d.DKsF6, '6'},    {d.DKsF7, '7'},    {d.DKsF8, '8'},    {d.DKsConF1, 'E'}, {d.DKsConF2, 'F'},
             {d.DKsConF3, 'G'}, {d.DKsConF4, 'H'}, {d.DKsConF5, 'I'}, {d.DKsConF6, 'J'}, {d.DKsConF7, 'K'},
             {d.DKsConF8, 'L'}, {d.DKsNone, 0}}};
}

// Gives a pointer into the list itself, or null outside it, so callers can ask for rows past the
// end. The pointer must be fetched again after anything that may alter the list.
TClientMagic* MagicAt(int64_t index) {
    auto& list = MagicLists.MagicList;
    return index >= 0 && index < int64_t(list.size()) ? &list[size_t(index)] : nullptr;
}

// The key selector's icon for a magic: 0 for the "no icon" byte, else twice the byte.
int32_t SelectorIcon(const TClientMagic& magic) { return magic.Icon() == kNoIcon ? 0 : magic.Icon() * 2; }

}  // namespace

// Connects the page, its rows and the key selector to their handlers. Rows and selector buttons
// share handlers, which tell the controls apart by Tag or by pointer.
void TFrmDlg::BindMagicPage() {
    DWinMagic->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
        if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
        PaintMagicList(x, y);
    };
    int32_t tag = 0;
    // The tag is the row's offset within the page: the painter and the click add it to MagicPageNo
    // * 5 to find the magic.
    for (engine::TEngDButton* row : {DStMag1, DStMag2, DStMag3, DStMag4, DStMag5, DStMag6}) {
        row->Tag = tag++;
        row->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DStMag1DirectPaint(sender); };
        row->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DStMag1Click(sender); };
    }
    for (engine::TEngDButton* page : {DstPageUp, DstPageDown}) {
        page->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DStPageUpClick(sender); };
        page->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DCloseHeroStateDirectPaint(sender); };
    }
    DbtCloseMagic->OnClick = [this](engine::TEngDConTrol*, int, int) { DWinMagic->SetVisible(false); };
    DbtCloseMagic->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DCloseHeroStateDirectPaint(sender); };

    DKeySelDlg->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
        if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
        DrawText(x + 95, y + 38, charwin::kWhite, KeySelName + GbkText(u8"  快捷键盘被设置为."));
    };
    // The icon and the name above come from KeySelIcon and KeySelName, which SelectMagicKey fills
    // before it opens the window.
    DKsIcon->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        DrawPicture(LibSlot::MagIcon, KeySelIcon, sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top));
    };
    for (const KeyButton& k : KeyButtons(*this)) {
        k.button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DKsF1DirectPaint(sender); };
        k.button->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DKsF1Click(sender); };
    }
    DKsOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DKsOkClick(); };
}

// Paints the key pictures and the row details; the icons are drawn by the row buttons. Page 2
// starts at magic 10 and covers 10 to 14.
void TFrmDlg::PaintMagicList(int x, int y) {
    const int64_t first = int64_t(MagicPageNo) * kRowsPerPage;
    for (int r = 0; r < kRowsPerPage; ++r) {
        TClientMagic* magic = MagicAt(first + r);
        // The list has no gaps, so the first missing magic means that the remaining rows are empty
        // too.
        if (!magic) break;
        const uint8_t key = magic->HotKey();
        // Only '1' to '8' have a picture here; a magic on 'E' to 'L' shows none. For the third row
        // (r = 2) the picture stands at y + 148.
        if (key >= '1' && key <= '8') DrawPicture(LibSlot::VGamePlan, kFirstKeyPicture + (key - '1'), x + 168, y + 58 + 45 * r);
        magicrows::PaintRow(*magic, x, y, r, kMagicRows, magic->Name(), kSilver,
                            {Character.Magic68Bar, Character.Magic68BarMax});
    }
}

void TFrmDlg::DStMag1DirectPaint(engine::TEngDConTrol* sender) {
    const TClientMagic* magic = MagicAt(std::max<int64_t>(0, int64_t(MagicPageNo) * kRowsPerPage + sender->Tag));
    if (!magic) return;
    const charwin::MagicIconPick icon = charwin::MagicIcon(*magic);
    auto* row = static_cast<engine::TEngDButton*>(sender);
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    // The pressed look is the picture that follows the icon in the same library.
    DrawPicture(icon.library, icon.index + (row->Pressed ? 1 : 0), x, y);
    if (row->Hovered) charwin::ShowMagicHint(*magic, x, y, magic->Name() + GbkText(u8"："));
}

// Runs the selector to its end, then moves the chosen key to the clicked magic, both in the local
// list and on the server.
void TFrmDlg::DStMag1Click(engine::TEngDConTrol* sender) {
    const int64_t index = int64_t(sender->Tag) + int64_t(MagicPageNo) * kRowsPerPage;
    TClientMagic* clicked = MagicAt(index);
    if (!clicked) return;
    // This call returns only when the selector closes, with frames and messages processed
    // meanwhile. That is why the index is kept and the pointer looked up again.
    const uint8_t key = SelectMagicKey(SelectorIcon(*clicked), clicked->Name(), clicked->HotKey());
    // The list may have changed during the selector's frames.
    clicked = MagicAt(index);
    if (!clicked) return;
    // Clearing comes before setting: the other way round, this loop would also strip the key just
    // given to the clicked magic. It leaves a chosen key such as '3' with one magic only, and the
    // server hears of each removal.
    for (TClientMagic& magic : MagicLists.MagicList) {
        if (magic.HotKey() != key) continue;
        magic.SetHotKey(0);
        if (frmMain) frmMain->CharRequestsArea().SendMagicKeySet(magic.MagicId(), 0);
    }
    clicked->SetHotKey(key);
    if (frmMain) frmMain->CharRequestsArea().SendMagicKeySet(clicked->MagicId(), key);
}

// One pair of buttons serves two lists: at UiLevel 30 it turns the magic pages, otherwise the
// inner skill pages.
void TFrmDlg::DStPageUpClick(engine::TEngDConTrol* sender) {
    const bool play = UiLevel == 30;
    int32_t& page = play ? MagicPageNo : InnerSkillPageNo;
    const int64_t count = int64_t(play ? MagicLists.MagicList.size() : MagicLists.InnerMagicList.size());
    // Rounds up to whole pages and gives the last page's number: 12 magics give 16 / 5 - 1 = 2, so
    // pages 0 to 2. An empty list gives -1, and neither button moves the page from 0.
    const int64_t last = (count + 4) / kRowsPerPage - 1;
    if (sender == DstPageDown && page < last) ++page;
    if (sender == DstPageUp && page > 0) --page;
}

// Shows the selector and waits in a loop of its own until it is hidden. KeySelKey starts as the
// current key, so confirming without a choice returns that key unchanged.
uint8_t TFrmDlg::SelectMagicKey(int32_t icon, const std::string& name, uint8_t key) {
    KeySelIcon = icon;
    KeySelName = name;
    KeySelKey = key;
    DKeySelDlg->Left = (Screen.ScreenWidth - DKeySelDlg->Width) / 2;
    DKeySelDlg->Top = (Screen.ScreenHeight - DKeySelDlg->Height) / 2;
    HideVisibleEdits();
    DKeySelDlg->OpenModal();
    app::Application* application = app::Application::Current();
    // DKsOkClick ends this loop by hiding the window. Messages have to be processed inside it, or
    // no click could arrive; without a ModalFrame the short sleep keeps the wait from spinning.
    while (DKeySelDlg->Visible) {
        if (ModalFrame) {
            ModalFrame();
        } else {
            sys::SleepMs(1);
        }
        if (application) application->ProcessMessages();
        // When the application is ending, a choice made so far is dropped and the caller gets back
        // the key it passed in.
        if (application && application->Terminated()) return key;
    }
    RestoreHiddenEdits();
    return KeySelKey;
}

void TFrmDlg::DKsF1DirectPaint(engine::TEngDConTrol* sender) {
    auto* button = static_cast<engine::TEngDButton*>(sender);
    if (!button->ImageLibrary) return;
    bool chosen = false;
    // DKsNone has key 0 and is left out, so it is not marked as chosen even when the magic has no
    // hot key.
    for (const KeyButton& k : KeyButtons(*this))
        if (k.button == button && k.key != 0) chosen = k.key == KeySelKey;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    // Being held down wins over being chosen. In neither state is anything drawn, and the window's
    // picture shows through.
    if (button->Pressed) {
        DrawPicture(button->ImageLibrary->ImageAt(button->ImageIndex), x, y);
    } else if (chosen) {
        DrawPicture(button->ImageLibrary->ImageAt(button->ImageIndex + 1), x, y);
    }
}

// Only notes the choice; the list and the server change after the selector has closed, in
// DStMag1Click.
void TFrmDlg::DKsF1Click(engine::TEngDConTrol* sender) {
    for (const KeyButton& k : KeyButtons(*this))
        if (k.button == sender) KeySelKey = k.key;
}

// Hiding the window is what lets SelectMagicKey leave its loop and return KeySelKey.
void TFrmDlg::DKsOkClick() { DKeySelDlg->SetVisible(false); }

}  // namespace vq
