#pragma once
// The deal and wager tests: messages decoded from the wire as the server sends them, the requests the
// client sends as the server reads them, the player in play with gold, a few standard items, and
// message boxes answered by the test (the typed text, or a step run while the box is open).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "lib/GateCodec.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {

class DealFixture : public ItemFormFixture {
protected:
    DealFixture() {
        player_.Gold = 500;
        Actors.PlayerActor = &player_;
        for (const char* name : {"Blade", "Ring", "Helm"}) {
            TStandardItem std;
            std.SetName(name);
            ItemTables.StdItemTable.push_back(std);
        }
        dialogs_.dlg.MessageBox().Answerer = [this](const std::string& text, int) {
            boxes_.push_back(text);
            if (whileBoxOpen_) whileBoxOpen_();
            dialogs_.dlg.MessageBox().MsgDlgInput = typed_;
            return answer_;
        };
    }
    ~DealFixture() override { Actors.PlayerActor = nullptr; }

    // A message as the server sends it: header fields and a body (a text, or record bytes). What follows
    // comes a millisecond later.
    void Message(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, const std::string& body = {}) {
        form_->DecodePacket(Payload({ident, recog, param, tag}, body));
        clock_.Advance(1);
    }
    // The 88-byte item message of standard item n (from 1).
    static std::string ItemRecord(uint16_t stdIndex, int32_t serial) {
        std::string r(kItemRecordSize, '\0');
        for (int i = 0; i < 4; ++i) r[size_t(i)] = char(static_cast<uint32_t>(serial) >> (8 * i));
        r[4] = char(stdIndex);
        return r;
    }
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    // The bag's gold on the mouse.
    void CarryGold() {
        TClientItem gold;
        gold.Std.SetName(Texts.CurrencyNames[0]);
        Carry(-98, gold);
    }
    // Picked up in the bag window: out of its slot, on the mouse.
    void CarryFromBag(const std::string& name) {
        for (int32_t slot = kFirstBagGridSlot; slot < kFirstBagGridSlot + kBagGridCells; ++slot) {
            if (ItemTables.BagSlots[size_t(slot)].Std.Name() != name) continue;
            const int32_t cell = slot - kFirstBagGridSlot;
            dlg.ItemBag().DItemGridGridSelect(cell % 8, cell / 8, 0);
            ASSERT_TRUE(ItemTables.CarriedItemActive);
            return;
        }
        ADD_FAILURE() << name << " is not in the bag's grid";
    }
    // The bag full, the mouse carrying `item` from cell 13, then a bag list (201) that names only that
    // item: it finds its place in the full bag and empties the mouse's record while the mouse stays busy.
    void CarryIntoAFullBagsList(const TClientItem& item) {
        for (size_t slot = 0; slot < ItemTables.BagSlots.size(); ++slot)
            if (ItemTables.BagSlots[slot].IsEmpty()) ItemTables.BagSlots[slot] = Item("Ring", 1000 + int32_t(slot));
        Carry(13, item);
        form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(3, item.Serial())) + "/"));
        ASSERT_TRUE(ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.IsEmpty());
    }
    // The bag's item of `serial` (in a slot or on the belt) picked up onto the mouse.
    void CarryBySerial(int32_t serial) {
        const auto it = std::find_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                     [serial](const TClientItem& item) { return item.Serial() == serial; });
        ASSERT_NE(it, ItemTables.BagSlots.end()) << serial << " is not in the bag";
        Carry(int32_t(it - ItemTables.BagSlots.begin()), *it);
        *it = TClientItem{};
    }
    const TClientItem& BagItem(const std::string& name) const {
        for (const TClientItem& item : ItemTables.BagSlots)
            if (item.Std.Name() == name) return item;
        static const TClientItem none;
        return none;
    }
    bool InBag(const std::string& name, int32_t serial) const {
        for (const TClientItem& item : ItemTables.BagSlots)
            if (item.Std.Name() == name && item.Serial() == serial) return true;
        return false;
    }
    // The one request sent since the last look, checked by ident, Recog and body.
    void ExpectSent(uint16_t ident, int32_t recog = 0, const std::string& body = {}) {
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << "expected " << ident;
        EXPECT_EQ(sent[0].header.ident, ident);
        EXPECT_EQ(sent[0].header.recog, recog);
        EXPECT_EQ(sent[0].body, body);
    }
    // The one request `ident` with Recog `recog` when `recog` is not 0, else nothing sent.
    void ExpectSentUnlessZero(uint16_t ident, int32_t recog) {
        if (recog) ExpectSent(ident, recog);
        else ExpectNothingSent();
    }
    void ExpectNothingSent() {
        const std::vector<SentRequest> sent = TakeSent();
        EXPECT_TRUE(sent.empty()) << "sent " << sent.front().header.ident;
    }

    TFrmDlg& dlg = dialogs_.dlg;
    TActor player_;
    std::vector<std::string> boxes_;
    std::string typed_;
    int answer_ = mrOk;
    std::function<void()> whileBoxOpen_;
};

}  // namespace vq::test
