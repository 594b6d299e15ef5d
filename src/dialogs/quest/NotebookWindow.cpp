/*
 * Drives the picture book and the NPC picture window, which are painted entirely by handlers set
 * in Bind. The page number and the NPC picture live in the shared Feature state, and the paint
 * handlers read them anew each time. Open must come before paging, because it sets the page and
 * the visibility of the three page buttons together, and DLieDragonNextPageClick only adjusts them
 * step by step from there. The last page's button sends the NPC choice and closes the book.
 */
#include "core/ClMainNpc.h"
#include "dialogs/quest/NotebookWindow.h"

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "world/MShareFeature.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// The bases differ by one in use: pages count from 0, so they take pictures 8 to 12, while NPC
// pictures count from 1 and take 15 to 19.
constexpr int32_t kBookPicture = 1, kFirstPagePicture = 8, kNpcPictureBase = 14;
constexpr int32_t kPageX = 43, kPageY = 30;

// The interface pictures of a button: pressed, at rest.
struct ButtonPictures {
    int32_t pressed, resting;
};
constexpr ButtonPictures kClosePictures{2, 3}, kNextPictures{4, 5}, kPrevPictures{6, 7}, kGoPictures{13, 14};

void DrawUi(int32_t index, int32_t x, int32_t y) {
    if (frmMain) charwin::DrawPicture(frmMain->UiImages(index), x, y);
}

void PaintButton(engine::TEngDButton* button, ButtonPictures pictures) {
    // The lambda outlives this call, so it holds the button pointer and the picture pair by value.
    // Pressed is read at paint time, which lets the face change without a new handler.
    button->OnDirectPaint = [button, pictures](engine::TEngDConTrol*, int32_t) {
        DrawUi(button->Pressed ? pictures.pressed : pictures.resting, button->AbsoluteX(button->Left),
               button->AbsoluteY(button->Top));
    };
}

}  // namespace

void TNotebookWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DLieDragon, 136, 10, 528, 371},
        {f.DLieDragonNpc, 128, 50, 544, 287},
        {f.DLieDragonClose, 500, 8},
        {f.DLieDragonPrevPage, 200, 330},
        {f.DLieDragonNextPage, 300, 330},
        {f.DGoToLieDragon, 410, 330},
        {f.DLieDragonNpcClose, 516, 8},
    });
    // clang-format on
}

void TNotebookWindow::Bind() {
    TFrmDlg& f = form_;
    f.DLieDragon->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DLieDragonDirectPaint(); };
    f.DLieDragonNpc->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DLieDragonNpcDirectPaint(); };
    f.DLieDragonNextPage->OnClick = [this](engine::TEngDConTrol*, int, int) { DLieDragonNextPageClick(true); };
    f.DLieDragonPrevPage->OnClick = [this](engine::TEngDConTrol*, int, int) { DLieDragonNextPageClick(false); };
    f.DGoToLieDragon->OnClick = [this](engine::TEngDConTrol*, int, int) { DGoToLieDragonClick(); };
    f.DLieDragonClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DLieDragonCloseClick(); };
    f.DLieDragonNpcClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DLieDragonNpcCloseClick(); };
    PaintButton(f.DLieDragonClose, kClosePictures);
    PaintButton(f.DLieDragonNpcClose, kClosePictures);
    PaintButton(f.DLieDragonNextPage, kNextPictures);
    PaintButton(f.DLieDragonPrevPage, kPrevPictures);
    PaintButton(f.DGoToLieDragon, kGoPictures);
}

// Only the windows are hidden; the page number stays until Open sets it back to 0.
void TNotebookWindow::ResetForPlay() {
    form_.DLieDragon->SetVisible(false);
    form_.DLieDragonNpc->SetVisible(false);
}

// The button states must match page 0: no way back, a way forward, and no offer to go on yet.
void TNotebookWindow::Open() {
    Feature.LieDragonPage = 0;
    form_.DLieDragonPrevPage->Visible = false;
    form_.DLieDragonNextPage->Visible = true;
    form_.DGoToLieDragon->Visible = false;
    form_.DLieDragon->SetVisible(true);
}

void TNotebookWindow::ShowNpc(int32_t picture) {
    Feature.LieDragonNpcPicture = picture;
    form_.DLieDragonNpc->SetVisible(true);
}

void TNotebookWindow::DLieDragonDirectPaint() {
    const engine::TEngDWindow* book = form_.DLieDragon;
    const int32_t left = book->AbsoluteX(book->Left), top = book->AbsoluteY(book->Top);
    DrawUi(kBookPicture, left, top);
    const int32_t page = Feature.LieDragonPage;
    // A page outside 0 to 4 leaves the bare book rather than drawing an unrelated interface
    // picture.
    if (page >= 0 && page <= kLastPage) DrawUi(kFirstPagePicture + page, left + kPageX, top + kPageY);
}

void TNotebookWindow::DLieDragonNpcDirectPaint() {
    const engine::TEngDWindow* npc = form_.DLieDragonNpc;
    const int32_t picture = Feature.LieDragonNpcPicture;
    // The number stored by ShowNpc is not checked there, so the range 1 to 5 is enforced here; any
    // other value draws nothing.
    if (picture >= 1 && picture <= kLastPage + 1)
        DrawUi(kNpcPictureBase + picture, npc->AbsoluteX(npc->Left), npc->AbsoluteY(npc->Top));
}

void TNotebookWindow::DLieDragonNextPageClick(bool next) {
    // A reference, so the steps below change the shared page that the paint handler reads.
    int32_t& page = Feature.LieDragonPage;
    if (next) {
        ++page;
        if (page > 0) form_.DLieDragonPrevPage->Visible = true;
        // Going from page 3 to 4 swaps the next button for the go button. The step has no limit of
        // its own: hiding the button that would lead out keeps the page within 0 to 4.
        if (page > kLastPage - 1) {
            form_.DLieDragonNextPage->Visible = false;
            form_.DGoToLieDragon->Visible = true;
        }
        return;
    }
    --page;
    // Back from 4 the page is 3, which passes this test, so the next button returns and the go
    // button hides. Back from 1 it is 0 and the previous button hides as well.
    if (page > kLastPage - 1) return;
    form_.DLieDragonNextPage->Visible = true;
    form_.DGoToLieDragon->Visible = false;
    if (page <= 0) form_.DLieDragonPrevPage->Visible = false;
}

void TNotebookWindow::DGoToLieDragonClick() {
    // The choice is sent on behalf of the NPC the player is currently dealing with, so
    // CurrentNpcId must still be that of the book's NPC.
    if (frmMain) frmMain->NpcArea().SendNpcDialogChoice(Merchant.CurrentNpcId, "@goHero1");
    form_.DLieDragon->SetVisible(false);
}

void TNotebookWindow::DLieDragonCloseClick() { form_.DLieDragon->SetVisible(false); }

void TNotebookWindow::DLieDragonNpcCloseClick() { form_.DLieDragonNpc->SetVisible(false); }

}  // namespace vq
