// The minimap's request and the server's two answers to it.
#include "core/ClMain.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

namespace vq {

void TfrmMain::SendMiniMapQuery() { SendRequest(reqid::kMiniMapQuery, 0, 0, 0, 0); }

void TfrmMain::ClientMiniMapMessage(const TMessageHeader& msg, const std::string&) {
    // An answer frees the request guard at once.
    Guards.RequestGuardTick = sys::TickMs();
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

}  // namespace vq
