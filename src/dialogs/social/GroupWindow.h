#pragma once
// The group window: the players standing near (rebuilt at every paint, with a first row for typing a
// name) on the left, the group's members on the right, the allow switch and the create, remove and
// refuse buttons. Membership comes from the server (world/MShareGroupGuild.h).
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"

namespace vq {

class TActorList;

class TGroupWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;

    void DGroupDlgDirectPaint();
    // A click at (x, y) relative to the window selects a row of either list.
    void DGroupDlgClick(int x, int y);
    void DGrpAllowGroupClick();
    void DGrpAllowGroupDirectPaint();
    void DGrpCreateClick();
    void DGrpAddMemClick();
    void DGrpDelMemClick();
    void DBGroupUpClick();
    void DBGroupDownClick();
    void DBGroupUp1Click();
    void DBGroupDown1Click();
    void DGrpDlgCloseClick();

    // The left list: "手动招收成员", then every living player other than the own one fewer than 9 rows
    // away, the name cut at "*<", unless already a member.
    void RebuildNearbyNames(const TActorList& actors);

    std::vector<std::string> GroupNearbyNames;
    int32_t GroupNearbyTop = 0;
    int32_t GroupMemberTop = 0;
    int32_t GroupNearbySelected = 0;
    int32_t GroupMemberSelected = 0;
};

}  // namespace vq
