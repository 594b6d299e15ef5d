// The server messages that open the small state windows of the play screen: another character's
// state view, the revive question and the progress window of a timed action; and the requests of
// the revive and check-number windows.
#include "core/ClMainStateWindows.h"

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

void TStateWindowsArea::ClientStateWindowMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kOtherState: {
            std::array<uint8_t, kUserStateInfoSize> record{};
            DecodeBodyBytes(body, record);
            bytes::StoreU32(&record[kNameColorAt], form_.PaletteColorBGR(record[kNameColorAt]));
            view_.ViewKind = static_cast<uint8_t>(msg.Recog);
            if (Dialogs()) Dialogs()->UserState().ShowOtherPlayerState(record);
            break;
        }
        case msgid::kReviveWindow:
            if (Dialogs()) Dialogs()->DWinRealive->SetVisible(true);
            break;
        case msgid::kStoneWindow:
            world_.StoneWindowState = 0;
            if (msg.Recog != 0) world_.StoneText = text::GbkSafeCut(body, kMaxStoneText);
            if (Dialogs()) Dialogs()->DWinStone->Visible = msg.Recog != 0;
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

void TStateWindowsArea::SendRevive(uint8_t place) { link_.SendRequest(reqid::kRevive, place, 0, 0, 0); }

void TStateWindowsArea::SendChangeCheckNum() { link_.SendRequest(reqid::kChangeCheckNum, 0, 0, 0, 0); }

}  // namespace vq
