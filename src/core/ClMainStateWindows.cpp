// The server messages that open the small state windows of the play screen: another character's
// state view, the revive question and the progress window of a timed action; and the requests of
// the revive and check-number windows.
#include <array>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/social/UserStateWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "world/MShareUserState.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

// Where the state record carries its name colour: a palette index that the client turns into a colour.
constexpr size_t kNameColorAt = 20;
// The stone window's text as received (plain text) is kept to this many bytes of whole characters.
constexpr size_t kMaxStoneText = 256;

}  // namespace

void TfrmMain::ClientStateWindowMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kOtherState: {
            std::array<uint8_t, kUserStateInfoSize> record{};
            DecodeBodyBytes(body, record);
            bytes::StoreU32(&record[kNameColorAt], PaletteColorBGR(record[kNameColorAt]));
            UserStateView.ViewKind = static_cast<uint8_t>(msg.Recog);
            if (FrmDlg) FrmDlg->UserState().ShowOtherPlayerState(record);
            break;
        }
        case msgid::kReviveWindow:
            if (FrmDlg) FrmDlg->DWinRealive->SetVisible(true);
            break;
        case msgid::kStoneWindow:
            WorldInfo.StoneWindowState = 0;
            if (msg.Recog != 0) WorldInfo.StoneText = text::GbkSafeCut(body, kMaxStoneText);
            if (FrmDlg) FrmDlg->DWinStone->Visible = msg.Recog != 0;
            break;
        default:
            LogUnhandledMessage(msg);
            break;
    }
}

void TfrmMain::SendRevive(uint8_t place) { SendRequest(reqid::kRevive, place, 0, 0, 0); }

void TfrmMain::SendChangeCheckNum() { SendRequest(reqid::kChangeCheckNum, 0, 0, 0, 0); }

}  // namespace vq
