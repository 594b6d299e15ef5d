// The message area of the markets beside NPC trade: the in-game shop's pages and answers, the own
// stall and other players' stalls, the exchange window, the consignment offer and its listings, and
// the chest wheel; and their requests.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "platform/bytes/LittleEndian.h"
#include "dialogs/FState.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffListWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/StallWindow.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq {
namespace {

constexpr int32_t kOwnStallOpened = 1, kOwnStallClosed = 1;
constexpr int32_t kExchangeWindowShown = 1, kBagShown = 2;
// The byte of a stall item message that holds its price.
constexpr size_t kStallPriceAt = 52;
constexpr int32_t kSellOffTagConfirm = 0xFFFF;
constexpr int32_t kChestSpinRecog = 1;

// The "/"-separated fields of a body up to the first empty one.
std::vector<std::string> ListFields(const std::string& body) {
    std::vector<std::string> fields = SplitAllFields(body, "/");
    const auto empty = std::find_if(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
    fields.erase(empty, fields.end());
    return fields;
}

template <class Record, size_t Size>
std::vector<Record> DecodeRecords(const std::string& body) {
    std::vector<Record> records;
    for (const std::string& field : ListFields(body)) records.push_back(Record::FromBytes(ReadBodyRecord<Size>(field)));
    return records;
}

// The chest list: the centre record's prize in slot 8, the others' in slots 0..7 in their order, at
// most eight of them.
void LayOutChestPrizes(const std::string& body) {
    TChestWheelState& wheel = ChestWheel;
    wheel.BoxsList = DecodeRecords<TBoxsInfo, kBoxsInfoSize>(body);
    wheel.BoxsItems.fill(TClientItem{});
    size_t ring = 0;
    for (const TBoxsInfo& record : wheel.BoxsList) {
        if (record.Kind == kBoxsCentreKind) wheel.BoxsItems[kChestWheelRingSlots] = record.Item;
        else if (ring < kChestWheelRingSlots) wheel.BoxsItems[ring++] = record.Item;
    }
}

// Another player's stall: its items with their prices appended in order; false (the items before it
// kept) at an item that names no standard item.
bool DecodeStallItems(const std::string& body, std::vector<TClientItem>& items) {
    for (const std::string& field : ListFields(body)) {
        const auto record = ReadBodyRecord<kItemRecordSize>(field);
        TClientItem item;
        if (!ClientItemFromRecord(record, item)) return false;
        item.SetSpecialValue(bytes::ByteReader(record).I32(kStallPriceAt));
        items.push_back(item);
    }
    return true;
}

void ForgetSellOffWait() { SellOff.SellOffWaitItem = TClientItem{}; }

}  // namespace

void TfrmMain::ClientStallShopMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kShopItems:
            Shop.ShopPageCount = msg.Param;
            Shop.ShopGoods = DecodeRecords<TShopItemInfo, kShopItemInfoSize>(body);
            break;
        case msgid::kShopHotItems:
            Shop.ShopSpecials = DecodeRecords<TShopItemInfo, kShopItemInfoSize>(body);
            break;
        case msgid::kShopBoxFirst:
        case msgid::kShopBoxSecond:
        case msgid::kShopBoxThird:
        case msgid::kShopBoxFourth:
        case msgid::kShopBoxFifth:
        case msgid::kShopBoxSixth:
            if (const std::string text = DecodeBodyText(body); !text.empty() && FrmDlg) FrmDlg->ShowMessageBox(text, mbOK);
            break;
        case msgid::kShopToggle:
            if (FrmDlg) FrmDlg->DBotMemoClick(nullptr, 0, 0);
            break;
        case msgid::kExchangeWindow:
            if (!FrmDlg) break;
            if (msg.Recog == kExchangeWindowShown) FrmDlg->Exchange().Open(msg.Param, msg.Tag, DecodeBodyText(body));
            else if (msg.Recog == kBagShown) ShowWindowAt(*FrmDlg->DItemBag, msg.Param, msg.Tag);
            break;
        default:
            ClientStallMessage(msg, body);
            break;
    }
}

void TfrmMain::ClientStallMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kStallOwnOpenedOrAdded:
            if (msg.Recog == kOwnStallOpened) {
                if (FrmDlg) FrmDlg->StallWindow().OpenOwnStall();
            } else if (const std::optional<TClientItem> item = TakeWaitingItem(Stall.PendingStallItem)) {
                ItemExtras.StallItems.push_back(*item);
            }
            break;
        case msgid::kStallOwnClosed:
            if (!FrmDlg) break;
            if (msg.Recog == kOwnStallClosed) FrmDlg->StallWindow().CloseOwnStall();
            else FrmDlg->StallWindow().DbtDwinSellCloseClick();
            break;
        case msgid::kStallItems:
            ItemExtras.StallItems.clear();
            if (!FrmDlg) break;
            if (body.empty()) {
                FrmDlg->StallWindow().Hide();
            } else if (DecodeStallItems(body, ItemExtras.StallItems)) {
                FrmDlg->StallWindow().ShowOtherStall();
            }
            break;
        case msgid::kStallItemRefused:
            if (const std::optional<TClientItem> item = TakeWaitingItem(Stall.PendingStallItem)) PutBagItem(*item, -1);
            break;
        default:
            ClientSellOffMessage(msg, body);
            break;
    }
}

void TfrmMain::ClientSellOffMessage(const TMessageHeader& msg, const std::string& body) {
    TSellOffState& offer = SellOff;
    switch (msg.Ident) {
        case msgid::kSellOffOpen:
            CloseNpcDialogs();
            Merchant.CurrentNpcId = msg.Recog;
            if (FrmDlg) FrmDlg->SellOffWindow().ShowSellOffDlg();
            break;
        case msgid::kSellOffItemAccepted:
            if (const std::optional<TClientItem> item = TakeWaitingItem(offer.SellOffWaitItem)) PutSellOffItem(*item);
            break;
        case msgid::kSellOffItemRefused:
            if (const std::optional<TClientItem> item = TakeWaitingItem(offer.SellOffWaitItem)) PutBagItem(*item, -1);
            break;
        case msgid::kSellOffItemRemoved:
            ForgetSellOffWait();
            break;
        case msgid::kSellOffRemoveRefused:
            if (const std::optional<TClientItem> item = TakeWaitingItem(offer.SellOffWaitItem)) {
                RemoveBagItem(item->Std.Name(), item->Serial());
                PutSellOffItem(*item);
            }
            break;
        case msgid::kSellOffItemsBack:
            ReturnSellOffItems();
            ForgetSellOffWait();
            break;
        case msgid::kSellOffMade:
            if (FrmDlg) FrmDlg->SellOffWindow().Hide();
            offer.SellOffSlots.fill(TClientItem{});
            break;
        case msgid::kSellOffEnded:
            ReturnSellOffItems();
            ForgetSellOffWait();
            offer.SellOffSlots.fill(TClientItem{});
            offer.SellOffBuyerName.clear();
            offer.SellOffGameGold = offer.SellOffDiamonds = 0;
            break;
        case msgid::kSellOffList:
        case msgid::kSellOffOffered:
            offer.SellOffListing = TClientDealOffInfo::FromBytes(ReadBodyRecord<kDealOffInfoSize>(body));
            if (FrmDlg) FrmDlg->SellOffList().ShowSellOffListDlg(msg.Ident == msgid::kSellOffList);
            break;
        case msgid::kSellOffListClosed:
            TidyBag();
            if (FrmDlg) FrmDlg->SellOffList().Hide();
            offer.SellOffListing = TClientDealOffInfo{};
            break;
        default:
            ClientChestMessage(msg, body);
            break;
    }
}

void TfrmMain::ClientChestMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kChestWheelList:
            LayOutChestPrizes(body);
            break;
        case msgid::kChestWheelPrize:
            ChestWheel.BoxsPrizeSerial = msg.Recog;
            ChestWheel.BoxsRespinGold = msg.Param;
            ChestWheel.BoxsRespinGameGold = msg.Tag;
            break;
        case msgid::kChestWheelOpened:
            if (FrmDlg) FrmDlg->Chest().OpenWheel();
            break;
        case msgid::kChestWheelClosed:
            if (FrmDlg) FrmDlg->Chest().GiveChestBack();
            break;
        default:
            LogUnhandledMessage(msg);
            break;
    }
}

void TfrmMain::SendMarketRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                                 const std::string& body) {
    SendFrame(EncodeHeader(BuildHeader(ident, recog, param, tag, series, Session)) + EncodeBodyText(body), 1);
}

void TfrmMain::SendShopQuery(int32_t page, int32_t category) {
    SendRequest(reqid::kShopCategory, 0, page, category, 0);
}
void TfrmMain::SendShopBuy(int32_t category, const std::string& name) {
    SendMarketRequest(reqid::kShopBuy, category, category, category, category, name);
}
void TfrmMain::SendStallAddItem(int32_t serial, int32_t price) { SendRequest(reqid::kStall, serial, 0, price, 0); }
void TfrmMain::SendStallName(const std::string& name) { SendMarketRequest(reqid::kStall, 0, 0, 0, 2, name); }
void TfrmMain::SendStallBuy(int32_t serial, int32_t price) { SendRequest(reqid::kStallBuy, serial, 0, price, 0); }
void TfrmMain::SendStallClose() { SendRequest(reqid::kStallClose, 0, 0, 0, 0); }
void TfrmMain::SendWinMItemPut(int32_t serial) { SendRequest(reqid::kWinMItemPut, serial, 0, 0, 0); }
void TfrmMain::SendWinMItemTake(int32_t serial) { SendRequest(reqid::kWinMItemTake, serial, 0, 0, 0); }
void TfrmMain::SendWinMItemConfirm() { SendRequest(reqid::kWinMItemConfirm, 0, 0, 0, 0); }
void TfrmMain::SendGameGirdExchange(int32_t amount) { SendRequest(reqid::kGameGirdExchange, 0, amount, 0, 0); }

void TfrmMain::SendSellOffAddItem(const TClientItem& item) {
    SendItemRequest(reqid::kSellOffAddItem, item.Serial(), 0, item.Std.Name());
}
void TfrmMain::SendSellOffRemoveItem(const TClientItem& item) {
    SendItemRequest(reqid::kSellOffRemoveItem, item.Serial(), 0, item.Std.Name());
}
void TfrmMain::SendSellOffCancel() { SendRequest(reqid::kSellOffCancel, 0, 0, 0, 0); }
void TfrmMain::SendSellOffConfirm() {
    SendMarketRequest(reqid::kSellOffConfirm, SellOff.SellOffGameGold, SellOff.SellOffDiamonds, kSellOffTagConfirm, 0,
                      SellOff.SellOffBuyerName);
}
void TfrmMain::SendSellOffListCancel() { SendRequest(reqid::kSellOffListCancel, 0, 0, 0, 0); }
void TfrmMain::SendSellOffBuyCancel() {
    SendMarketRequest(reqid::kSellOffBuyCancel, 0, 0, 0, 0, SellOff.SellOffListing.SellerName);
}
void TfrmMain::SendSellOffBuy() {
    SendMarketRequest(reqid::kSellOffBuy, 0, 0, 0, 0, SellOff.SellOffListing.SellerName);
}

void TfrmMain::SendChestKey(int32_t chestSerial, int32_t keySerial) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kChestKey, chestSerial, 0, 0, 0, Session)) +
                  EncodeText(std::to_string(keySerial)),
              1);
}
void TfrmMain::SendChestSpin() { SendRequest(reqid::kChestWheelSpin, kChestSpinRecog, 0, 0, 0); }
void TfrmMain::SendChestTakePrize() { SendRequest(reqid::kChestWheelFinish, 0, 0, 0, 0); }

}  // namespace vq
