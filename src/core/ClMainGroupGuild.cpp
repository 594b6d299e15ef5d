// The message area of groups and guilds: its arm, its per-message helpers and its senders. Until the
// area is built, its arm logs the messages it does not take yet as ones without an arm.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/GuildLog.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"

namespace vq {

void TfrmMain::ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kGuildLogServer:
            // The game server names the guild-log server; the log window connects to it anew.
            GuildLogAddress = DecodeBodyText(body);
            GuildLogPort = static_cast<uint16_t>(msg.Recog & 0xFFFF);
            if (Form3) Form3->ConnectLogServer(GuildLogAddress, GuildLogPort);
            break;
        default:
            LogUnhandledMessage(msg);
            break;
    }
}

void TfrmMain::SendGroupAllow(bool allow) { SendRequest(reqid::kGroupAllow, 0, allow ? 1 : 0, 0, 0); }

void TfrmMain::SendGuildStorageClaimToBag(int32_t serial) { SendRequest(reqid::kGuildStorageClaim, 0, serial, 1, 1); }

}  // namespace vq
