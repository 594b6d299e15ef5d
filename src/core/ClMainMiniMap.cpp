// The minimap's request and the server's two answers to it.
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

namespace vq {

namespace {

// The charm that acts on a cell chosen on the minimap: shape 6 in equipment slot 9.
constexpr size_t kCharmSlot = 9;
constexpr uint8_t kCharmShape = 6;

}  // namespace

void TfrmMain::SendMiniMapQuery() { SendRequest(reqid::kMiniMapQuery, 0, 0, 0, 0); }

void TfrmMain::ClientMiniMapMessage(const TMessageHeader& msg, const std::string&) {
    // An answer frees the request guard at once.
    Guards.RequestGuardTick.Release(sys::TickMs());
    if (msg.Ident == msgid::kNoMiniMap) {
        drawScreen_->AddChatLine(GbkText(u8"没有可用的地图."), 0xFFFFFFFFu, 0xFFFF0000u);
        WorldInfo.MiniMapNumber = -1;
        if (FrmDlg) FrmDlg->DWMiniMap->SetVisible(false);
        return;
    }
    if (msg.Param <= 0) return;
    WorldInfo.MiniMapShown = true;
    WorldInfo.MiniMapNumber = msg.Param - 1;
    if (FrmDlg) FrmDlg->DWMiniMap->SetVisible(true);
}

void TfrmMain::SendUseFu(int32_t x, int32_t y) { SendRequest(reqid::kUseFu, x, y, 0, 0); }

bool TfrmMain::UseFuOnMiniMap(window::ShiftState shift) {
    if (!FrmDlg || !FrmDlg->DWMiniMap->Visible || !Held(shift, window::kRightButton)) return false;
    if (!WorldInfo.LargeMapHover || !Actors.PlayerActor) return false;
    const TClientItem& charm = ItemTables.EquipSlots[kCharmSlot];
    if (charm.IsEmpty() || charm.Std.Shape() != kCharmShape) return false;
    SendUseFu(WorldInfo.LargeMapCellX, WorldInfo.LargeMapCellY);
    return true;
}

}  // namespace vq
