/*
 * Lays out, paints and handles the window of the player's magics, five to a page. The form's
 * MagicPageNo is the state that painting, icon buttons and clicks share: each turns a row into a
 * list index as page times five plus row, and MagicAt turns that index into an entry or null. Bind
 * tags the row buttons, and the handlers read the tag back as the row number. A row's click runs
 * the modal key selector, then changes the hot keys in the list and sends a request for each
 * change.
 */
#include "dialogs/state/MagicWindow.h"

#include <algorithm>

#include "core/ClMain.h"
#include "core/ClMainCharRequests.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "dialogs/state/MagicKeyWindow.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"

namespace vq {
namespace {

using charwin::DrawPicture;

constexpr int kRowsPerPage = 5;
constexpr uint8_t kNoIcon = 91;
constexpr int32_t kFirstKeyPicture = 248;
// The rows stand 45 pixels apart; the liquor skill's fill and level follow a step of 37.
constexpr magicrows::Layout kMagicRows{
    {69, 68, 45}, {95, 68, 45}, {73, 53, 45}, {89, 68, 45}, {119, 68, 45},
    {131, 53, 45}, {69, 72, 45}, {82, 72, 37}, {158, 53, 37},
};

// Answers the list's own entry, so a SetHotKey through it changes the list. The pointer must not
// be kept across anything that may change the list. A negative or past-the-end index gives null,
// which callers take as an empty row.
TClientMagic* MagicAt(int64_t index) {
    auto& list = MagicLists.MagicList;
    return index >= 0 && index < int64_t(list.size()) ? &list[size_t(index)] : nullptr;
}

// The key selector's icon for a magic: 0 for the "no icon" byte, else twice the byte.
int32_t SelectorIcon(const TClientMagic& magic) { return magic.Icon() == kNoIcon ? 0 : magic.Icon() * 2; }

}  // namespace

void TMagicWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWinMagic, FromEnd(240), 0},
        {f.DStMag1, 30, 50, 31, 33},
        {f.DStMag2, 30, 95, 31, 33},
        {f.DStMag3, 30, 140, 31, 33},
        {f.DStMag4, 30, 185, 31, 33},
        {f.DStMag5, 30, 230, 31, 33},
        {f.DStMag6, 30, 275, 31, 33},
        // the page buttons, which no picture sizes: the close button's size, inside the window's edge
        {f.DstPageUp, 214, 113, 24, 24},
        {f.DstPageDown, 214, 143, 24, 24},
        {f.DbtCloseMagic, 214, 8},
    });
    // clang-format on
    // Five rows to a page: the sixth row starts hidden.
    f.DStMag6->Visible = false;
}

void TMagicWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {ImageOf(f.DWinMagic, S, 274), ImageOf(f.DbtCloseMagic, S, 109)});
}

void TMagicWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWinMagic->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
        // The background goes first because the rows are drawn over it; without an image library
        // the list is still painted.
        if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
        PaintMagicList(x, y);
    };
    int32_t tag = 0;
    // Tags count up from 0 in this order and are added to the page's first index, so the buttons
    // must be listed from top to bottom.
    for (engine::TEngDButton* row : {f.DStMag1, f.DStMag2, f.DStMag3, f.DStMag4, f.DStMag5, f.DStMag6}) {
        row->Tag = tag++;
        row->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DStMag1DirectPaint(sender); };
        row->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DStMag1Click(sender); };
    }
    // One handler serves both buttons and tells them apart by comparing the sender's pointer.
    for (engine::TEngDButton* page : {f.DstPageUp, f.DstPageDown})
        page->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DStPageUpClick(sender); };
    f.DbtCloseMagic->OnClick = [this](engine::TEngDConTrol*, int, int) { form_.DWinMagic->SetVisible(false); };
    f.UsePressedFace({{f.DstPageUp, u8"上"}, {f.DstPageDown, u8"下"}});
    f.UsePressedFace({f.DbtCloseMagic});
}

void TMagicWindow::PaintMagicList(int x, int y) const {
    // Widened to 64 bits before multiplying, so a large page number cannot overflow; page 2 starts
    // at index 10.
    const int64_t first = int64_t(form_.MagicPageNo) * kRowsPerPage;
    for (int r = 0; r < kRowsPerPage; ++r) {
        TClientMagic* magic = MagicAt(first + r);
        // Entries follow each other without gaps, so the first missing one ends the page.
        if (!magic) break;
        const uint8_t key = magic->HotKey();
        // The key is a character, not a number: '3' gives picture 248 + 2 = 250, and row 2 puts it
        // at y + 148. A key outside '1' to '8' gets no picture.
        if (key >= '1' && key <= '8') DrawPicture(LibSlot::VGamePlan, kFirstKeyPicture + (key - '1'), x + 168, y + 58 + 45 * r);
        magicrows::PaintRow(*magic, x, y, r, kMagicRows, magic->Name(), charwin::kSilver,
                            {Character.Magic68Bar, Character.Magic68BarMax});
    }
}

void TMagicWindow::DStMag1DirectPaint(engine::TEngDConTrol* sender) const {
    // Tag 3 on page 1 shows entry 8.
    const TClientMagic* magic = MagicAt(std::max<int64_t>(0, int64_t(form_.MagicPageNo) * kRowsPerPage + sender->Tag));
    if (!magic) return;
    const charwin::MagicIconPick icon = charwin::MagicIcon(*magic);
    auto* row = static_cast<engine::TEngDButton*>(sender);
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    // The pressed face is the picture right after the normal one.
    DrawPicture(icon.library, icon.index + (row->Pressed ? 1 : 0), x, y);
    if (row->Hovered) charwin::ShowMagicHint(*magic, x, y, magic->Name() + GbkText(u8"："));
}

void TMagicWindow::DStMag1Click(engine::TEngDConTrol* sender) {
    const int64_t index = int64_t(sender->Tag) + int64_t(form_.MagicPageNo) * kRowsPerPage;
    TClientMagic* clicked = MagicAt(index);
    if (!clicked) return;
    const uint8_t key = form_.MagicKeySelector().SelectMagicKey(SelectorIcon(*clicked), clicked->Name(), clicked->HotKey());
    // The list may have changed during the selector's frames.
    clicked = MagicAt(index);
    // When the index no longer has an entry, the chosen key is dropped and nothing is sent.
    if (!clicked) return;
    for (TClientMagic& magic : MagicLists.MagicList) {
        if (magic.HotKey() != key) continue;
        magic.SetHotKey(0);
        if (frmMain) frmMain->CharRequestsArea().SendMagicKeySet(magic.MagicId(), 0);
    }
    // Must follow the loop, which would otherwise clear the key just given. The clicked magic may
    // itself have held the key; it is then cleared and set again here.
    clicked->SetHotKey(key);
    if (frmMain) frmMain->CharRequestsArea().SendMagicKeySet(clicked->MagicId(), key);
}

void TMagicWindow::DStPageUpClick(engine::TEngDConTrol* sender) {
    const bool play = UiLevel == 30;
    int32_t& page = play ? form_.MagicPageNo : form_.InnerSkillPageNo;
    const int64_t count = int64_t(play ? MagicLists.MagicList.size() : MagicLists.InnerMagicList.size());
    // The last page counted from 0, rounded up: 11 entries give 15 / 5 - 1 = 2. An empty list
    // gives -1, so neither button moves page 0.
    const int64_t last = (count + 4) / kRowsPerPage - 1;
    if (sender == form_.DstPageDown && page < last) ++page;
    if (sender == form_.DstPageUp && page > 0) --page;
}

}  // namespace vq
