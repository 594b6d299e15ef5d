#pragma once
// The group and guild tests: messages decoded by a main form that records its requests, the dialog
// form with its group, guild, storage and editor windows, message boxes answered by the test (the
// typed text of an input box from `typed`), and a standard item table for the storage pages.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/GroupWindow.h"
#include "dialogs/social/GuildEditorWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"

namespace vq::test {

class GroupGuildFixture : public ItemFormFixture {
protected:
    GroupGuildFixture() {
        Actors.PlayerActor = &player;
        ItemTables.StdItemTable.resize(2);
        ItemTables.StdItemTable[0].SetName("Blade");
        ItemTables.StdItemTable[1].SetName("Robe");
        dialogs_.dlg.MessageBox().Answerer = [this](const std::string& text, int buttons) {
            boxes.push_back(text);
            if ((buttons & mbInput) != 0) {
                dialogs_.dlg.MessageBox().MsgDlgInput = typed.empty() ? std::string() : typed.front();
                if (!typed.empty()) typed.pop_front();
            }
            return answer;
        };
    }
    ~GroupGuildFixture() override { Actors.PlayerActor = nullptr; }

    // A server message with a text body.
    void Receive(const MsgFields& fields, const std::string& text = {}) { form_->DecodePacket(Payload(fields, text)); }

    // An 88-byte item message of standard item `std` (1 Blade, 2 Robe, 0 unknown).
    static std::string ItemRecord(int32_t serial, uint16_t std, uint8_t claim = 0, uint16_t claimValue = 0,
                                  const std::string& owner = {}) {
        std::string record(88, '\0');
        auto* bytes = reinterpret_cast<uint8_t*>(record.data());
        bytes::StoreI32(bytes, serial);
        bytes::StoreU16(bytes + 4, std);
        bytes[24] = claim;
        bytes::StoreU16(bytes + 25, claimValue);
        bytes[56] = static_cast<uint8_t>(owner.size());
        record.replace(57, std::min<size_t>(owner.size(), 31), owner.substr(0, 31));
        return record;
    }
    // A storage page body: the items, each encoded on its own, joined by "/".
    static std::string PageBody(const std::vector<std::string>& records) {
        std::string body;
        for (const std::string& r : records) body += tools::GateSixBitEncode(r) + "/";
        return body;
    }
    // A storage page (213) of a request code with `count` items in Param's high word.
    void ReceivePage(int32_t code, int32_t count, const std::vector<std::string>& records, int32_t page = 0,
                     int32_t total = 0, int32_t funds = 0, int32_t points = 0) {
        const int32_t param = static_cast<int32_t>((static_cast<uint32_t>(count) << 16) | uint32_t(code));
        const int32_t session = static_cast<int32_t>((static_cast<uint32_t>(total) << 16) | uint32_t(page));
        form_->DecodePacket(EncodedHeader({213, 0, param, funds, points, session}) + PageBody(records));
    }

    TGroupWindow& group() { return dialogs_.dlg.Group(); }
    TGuildWindow& guild() { return dialogs_.dlg.Guild(); }
    TGuildStorageWindow& storage() { return dialogs_.dlg.GuildStorage(); }
    TGuildEditorWindow& editor() { return dialogs_.dlg.GuildEditor(); }
    TFrmDlg& dlg = dialogs_.dlg;

    TActor player;
    std::vector<std::string> boxes;
    std::deque<std::string> typed;
    int answer = mrOk;
};

}  // namespace vq::test
