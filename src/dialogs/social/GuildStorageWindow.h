#pragma once
// The guild storage: two panes of 6 x 8 item cells laid over the guild window's page. A manager sees
// the items not handed out yet on the left and one category (contribution, title, war supplies,
// personal, temporary) on the right, and hands items out by dragging them across; a member sees two
// pages side by side, claims with a right click and donates by dropping a bag item. The items live in
// world/MShareGroupGuild.h; every change is a request the server answers with new pages.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/MShareItems.h"

namespace vq {

class TGuildStorageWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void ResetForPlay() override;

    // Hides both panes and the six tab buttons.
    void HidePanes();
    // The temporary-store tab, which only a page answer shows or hides.
    bool TempTabShown() const;
    void ShowTempTab(bool shown);

    void DGDStroageClick();
    // A category tab (Tag 1..5).
    void DGDGxClick(int32_t tag);
    void DGDFuncClick();
    // The wheel over the screen point (x, y): pages the pane under it, once per page answer.
    void MouseWheel(bool down, int x, int y);
    // A select in a grid (left: the first pane), cell c = row * 6 + column.
    void DStroage1GridGridSelect(int32_t c, bool right);
    void DStroage2GridGridSelect(int32_t c, bool right);
    // The item a grid's cell shows; nullptr past the grid.
    TClientItem* CellItem(bool leftGrid, int32_t c) const;

private:
    void PaintPane(engine::TEngDWindow* pane, bool left);
    void PaintCell(const engine::TEngDGrid& grid, bool leftGrid, int col, int row, const engine::TEngIntRect& rect);
    void PaneMouseMove(bool left, int x, int y, int mouseX, int mouseY);
    void PaintTab(engine::TEngDConTrol* sender);
    // Turns a page: the counter, then request 1070 for it.
    void TurnPage(int32_t& page, int32_t by, int32_t kind);
    // The member's rules for a carried bag item dropped on either grid.
    void MemberDonate();
    void ManagerLeftSelect(int32_t c, bool right);
    void ManagerDropOnLeft(int32_t c);
    void ManagerDropOnRight();
    // A right-grid item dropped on the left grid goes back to the unassigned items.
    void MoveToUnassigned();
    void MemberClaim(const TClientItem& item);
    void GoldPrompt();
    void PointsPrompt(const TClientItem& item, int32_t c);
    // Picks up a pane's item (source index `source`).
    void PickUp(TClientItem& cell, int32_t source);
};

}  // namespace vq
