/*
 * The emote button toggles the window and, with it, the native edits. Selecting a grid cell writes
 * SelectedEmote, which the grid's paint handler reads to draw that one cell, while the window's
 * paint handler draws the foot from the main form's EmoteSlots. Hovering over a cell shows its
 * name in the hint box, and moving over the window itself hides it again. Selection, painting and
 * hovering all number cells as row * 8 + column and must stay in agreement.
 */
#include "dialogs/chat/EmoteWindow.h"

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/chat/ChatDrawing.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {
namespace {

// Emotes: picture 307 + e of the skin library; the grid of 8 x 5 cells of 25 pixels.
constexpr int kFirstEmotePicture = 307;
constexpr int kEmoteColumns = 8, kEmoteRows = 5, kEmoteCell = 25;
// The quick-emote places along the window's foot.
constexpr int kQuickEmoteX = 51, kQuickEmoteStep = 37, kQuickEmoteY = 190;

// Emote 10 gives picture 317. A negative number or an absent library gives nullptr, which both
// callers take as nothing to draw.
engine::TEngEIImages* EmotePicture(int32_t emote) {
    engine::TEngZvImages* skin = ImageLibrary(LibSlot::VGamePlan);
    return skin && emote >= 0 ? skin->ImageAt(kFirstEmotePicture + emote) : nullptr;
}

}  // namespace

void TEmoteWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // The grid's 200 by 125 is 8 columns by 5 rows of 25 pixels; a change to the cell constants
    // must be carried over here.
    ApplyPlaces({
        {f.DWSens, 492, 632},
        {f.DFaceGrid, 16, 40, 200, 125},
        {f.DWSensClose, 210, 8},
    });
}

void TEmoteWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWSens, S, 306).IfPresent().At(138, 63),
        ImageOf(f.DWSensClose, S, 109),
    });
}

void TEmoteWindow::Bind() {
    TFrmDlg& f = form_;
    f.AutoCRY->OnClick = [this](engine::TEngDConTrol*, int, int) { AutoCRYClick(); };
    // Closing here must restore the edits just as AutoCRYClick does, or they would stay hidden
    // after the window is gone.
    f.DWSensClose->OnClick = [&f](engine::TEngDConTrol*, int, int) {
        f.DWSens->SetVisible(false);
        f.RestoreHiddenEdits();
    };
    f.DWSens->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWSensDirectPaint(); };
    f.DWSens->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) { chat::HideHintBox(); };
    f.DFaceGrid->ColCount = kEmoteColumns;
    f.DFaceGrid->RowCount = kEmoteRows;
    f.DFaceGrid->ColWidth = f.DFaceGrid->RowHeight = kEmoteCell;
    f.DFaceGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        // Row 2, column 3 gives emote 19; the last cell, row 4, column 7, gives 39.
        SelectedEmote = row * kEmoteColumns + col;
    };
    f.DFaceGrid->OnGridPaint = [this](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                                      engine::TGridDrawState, int32_t) { DFaceGridPaint(col, row, rect); };
    f.DFaceGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DFaceGridMouseMove(col, row);
    };
}

void TEmoteWindow::AutoCRYClick() {
    TFrmDlg& f = form_;
    chat::HideHintBox();
    f.DWSens->SetVisible(!f.DWSens->Visible);
    // Visible is read after the toggle, so it tells the new state: opening hides the edits,
    // closing brings them back.
    if (f.DWSens->Visible) f.HideVisibleEdits();
    else f.RestoreHiddenEdits();
}

void TEmoteWindow::DWSensDirectPaint() {
    const engine::TEngDWindow& window = *form_.DWSens;
    if (!Actors.PlayerActor || !ImageDraw) return;
    DrawControlPicture(window);
    if (!frmMain) return;
    const int left = window.AbsoluteX(window.Left), top = window.AbsoluteY(window.Top);
    for (int i = 0; i < int(frmMain->EmoteSlots.size()); ++i) {
        if (engine::TEngEIImages* picture = EmotePicture(frmMain->EmoteSlots[size_t(i)])) {
            // The last term widens the spacing in the second half: places 0 to 2 get nothing
            // extra, places 3, 4 and 5 get 1, 2 and 3 pixels. Place 4 thus lies at 51 + 148 + 2 =
            // 201 from the window's left edge.
            const int x = left + kQuickEmoteX + kQuickEmoteStep * i + (i / 3) * (i % 3 + 1);
            ImageDraw->DrawImage(picture, x, top + kQuickEmoteY, 2, 255);
        }
    }
}

void TEmoteWindow::DFaceGridPaint(int col, int row, const engine::TEngIntRect& rect) {
    const engine::TEngDGrid& grid = *form_.DFaceGrid;
    // Called per cell, this lets only the selected one through.
    if (!ImageDraw || row * kEmoteColumns + col != SelectedEmote) return;
    if (engine::TEngEIImages* picture = EmotePicture(SelectedEmote))
        ImageDraw->DrawImage(picture, grid.AbsoluteX(rect.Left) + 1, grid.AbsoluteY(rect.Top) + 2, 2, 255);
}

void TEmoteWindow::DFaceGridMouseMove(int col, int row) {
    const engine::TEngDGrid& grid = *form_.DFaceGrid;
    // A negative index turns into a huge unsigned number, so the single upper-bound test below
    // rejects it along with cells that have no name.
    const size_t emote = size_t(row * kEmoteColumns + col);
    if (!frmMain || emote >= EmoteNames.size()) return;
    const int x = grid.AbsoluteX(grid.Left) + col * kEmoteCell;
    // The extra row puts the hint at the cell's lower edge, 25 pixels below the grid's top for row
    // 0, so that it starts beneath the emote it names.
    const int y = grid.AbsoluteY(grid.Top) + (row + 1) * kEmoteCell;
    frmMain->DrawScreen().ShowHintBox(x, y, EmoteNames[emote], argb::kWhite, false);
}

}  // namespace vq
