// The minimap's request and the server's two answers to it.
#include "core/ClMainMiniMap.h"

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

void TMiniMapArea::SendMiniMapQuery() { link_.SendRequest(reqid::kMiniMapQuery, 0, 0, 0, 0); }

void TMiniMapArea::ClientMiniMapMessage(const TMessageHeader& msg, const std::string&) {
    // An answer frees the request guard at once.
    guards_.RequestGuardTick.Release(sys::TickMs());
    if (msg.Ident == msgid::kNoMiniMap) {
        form_.DrawScreen().AddChatLine(GbkText(u8"没有可用的地图."), 0xFFFFFFFFu, 0xFFFF0000u);
        world_.MiniMapNumber = -1;
        if (Dialogs()) Dialogs()->DWMiniMap->SetVisible(false);
        return;
    }
    if (msg.Param <= 0) return;
    world_.MiniMapShown = true;
    world_.MiniMapNumber = msg.Param - 1;
    if (Dialogs()) Dialogs()->DWMiniMap->SetVisible(true);
}

void TMiniMapArea::SendUseFu(int32_t x, int32_t y) { link_.SendRequest(reqid::kUseFu, x, y, 0, 0); }

bool TMiniMapArea::UseFuOnMiniMap(window::ShiftState shift) {
    TFrmDlg* dialogs = Dialogs();
    if (!dialogs || !dialogs->DWMiniMap->Visible || !Held(shift, window::kRightButton)) return false;
    if (!world_.LargeMapHover || !actors_.PlayerActor) return false;
    const TClientItem& charm = items_.EquipSlots[kCharmSlot];
    if (charm.IsEmpty() || charm.Std.Shape() != kCharmShape) return false;
    SendUseFu(world_.LargeMapCellX, world_.LargeMapCellY);
    return true;
}

}  // namespace vq
