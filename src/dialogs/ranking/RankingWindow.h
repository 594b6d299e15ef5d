#pragma once
// The ranking window DLevelOrder: one page of one of nine boards the server keeps (player boards
// overall and by job, the same for heroes, and the master board). The group buttons show a group's
// board buttons, a board button asks for the board's first page, the paging buttons for other pages
// (request 3500); the rows are those of the last answer (message 2500), and a click selects one.
#include <cstdint>
#include <vector>

#include "dialogs/DialogWindow.h"

namespace vq {

class TNpcTextCanvas;

namespace engine {
class TEngDButton;
}

class TRankingWindow : public TDialogWindow {
public:
    // The button sets (`TFrmDlg.LevelOrderMode`).
    enum Mode : int32_t { kPlayerBoards, kHeroBoards, kPlayerPaging, kHeroPaging, kMasterPaging };

    explicit TRankingWindow(TFrmDlg& form);

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    // The bottom bar's ranking button: shows or hides the window, always in the player board set with
    // the lists emptied; the minimap shows exactly while the window is hidden.
    void Toggle();
    bool Shown() const;
    // Where the rows are written (the game's canvas unless a test records it).
    void UseCanvas(TNpcTextCanvas& canvas) { canvas_ = &canvas; }

    // `TFrmDlg.ResetLevelOrderBoards`: the mode's button set shown, every list emptied.
    void ResetLevelOrderBoards();
    void DLevelOrderDirectPaint();
    // A click at a point in the window's parent's coordinates.
    void DLevelOrderClick(int32_t x, int32_t y);
    void DLevelOrderCloseClick();
    void DIndividualOrderClick();
    void DHeroOrderClick();
    void DMasterOrderClick();
    // A board button of the player (DColonyHeroOrder ...) or hero set (DHeroAllOrder ...): its Tag is
    // the kind.
    void DColonyHeroOrderClick(const engine::TEngDButton* sender);
    void DHeroAllOrderClick(const engine::TEngDButton* sender);
    void DLevelOrderIndexClick();
    // Both arrows, told apart by the sender.
    void DLevelOrderNextClick(bool next);
    void DLevelOrderLastPageClick();
    void DMyLevelOrderClick();

private:
    std::vector<engine::TEngDButton*> PlayerBoardButtons() const;
    std::vector<engine::TEngDButton*> HeroBoardButtons() const;
    std::vector<engine::TEngDButton*> PagingButtons() const;
    void ChooseBoard(int32_t mode, int32_t group, int32_t kind);
    void AskPage(int32_t page);

    TNpcTextCanvas* canvas_;
};

}  // namespace vq
