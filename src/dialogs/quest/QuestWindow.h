#pragma once
// The quest window DWinMission: on the left the accepted quests, one row a quest line with an arrow
// that opens its detail lines; on the right the description pane, laid out with the NPC markup. Its
// texts are the say texts titled "QMission" (Merchant.MissionListText, MissionDetailTexts,
// MissionDescText); clicking a quest opens or closes it and asks for its details, clicking a link of
// the details or of the description sends the link's command to the NPC.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"
#include "dialogs/TickGuard.h"
#include "dialogs/npc/NpcMarkup.h"

namespace vq {

// The canvas of the quest window in the game: glyph-font texts with a black outline (ARGB colours),
// the description's picture libraries by code and the arrows of Vq\GamePlan.
TNpcTextCanvas& GameQuestCanvas();

class TQuestWindow : public TDialogWindow {
public:
    static constexpr size_t kMaxQuestRows = 12;
    // The link tag of a detail line's link (the quest line 10 carries it too).
    static constexpr int32_t kDetailLinkTag = 10;
    // The picture code of the arrows' library (Vq\GamePlan) on the window's canvas; codes 0..5 are
    // the description's picture libraries.
    static constexpr int32_t kArrowLibrary = 100;

    explicit TQuestWindow(TFrmDlg& form) : TDialogWindow(form) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    bool Shown() const;
    // The bottom bar's quest button: the details and the description are emptied, quests 0..4 closed.
    void ClearQuestTexts();
    // Where the window draws (the game's canvas unless a test records it).
    void UseCanvas(TNpcTextCanvas& canvas) { canvas_ = &canvas; }

    void DWinMissionDirectPaint();
    // Press, release and click in screen pixels.
    void DWinMissionMouseDown(int32_t x, int32_t y);
    void DWinMissionMouseUp();
    void DWinMissionClick(int32_t x, int32_t y);
    void DWinMissionMouseMove();
    void DbtMissCloseClick();

    std::array<uint8_t, kMaxQuestRows> MissionExpanded{};
    // The links of the quest list (tag: the quest line, or kDetailLinkTag) and the description.
    std::vector<TClickPoint> MissionLinks;
    TNpcText MissionDesc;
    std::string PressedLinkCommand;
    TickGuard LinkClickGuardTick;

private:
    void PaintQuestList(int32_t left, int32_t top);
    void PaintDescription(int32_t left, int32_t top);

    TNpcTextCanvas* canvas_ = &GameQuestCanvas();
};

}  // namespace vq
