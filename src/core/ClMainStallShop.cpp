// The message area of the markets beside NPC trade: the in-game shop's pages and answers, the own
// stall and other players' stalls, the exchange window, the consignment offer and its listings, and
// the chest wheel; and their requests.
#include "core/ClMainStallShop.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainItems.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/WindowPlace.h"
#include "platform/sys/Clock.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffListWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/StallWindow.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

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
void LayOutChestPrizes(TChestWheelState& wheel, const std::string& body) {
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
}  // namespace

void TStallShopArea::ClientStallShopMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* const dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kShopItems:
            // Below 0 a count means no pages: held at 0, the window's page arithmetic stays in range.
            shop_.ShopPageCount = IntMax(msg.Param, 0);
            shop_.ShopGoods = DecodeRecords<TShopItemInfo, kShopItemInfoSize>(body);
            break;
        case msgid::kShopHotItems:
            shop_.ShopSpecials = DecodeRecords<TShopItemInfo, kShopItemInfoSize>(body);
            break;
        case msgid::kShopBoxFirst:
        case msgid::kShopBoxSecond:
        case msgid::kShopBoxThird:
        case msgid::kShopBoxFourth:
        case msgid::kShopBoxFifth:
        case msgid::kShopBoxSixth:
            if (const std::string text = DecodeBodyText(body); !text.empty() && dialogs)
                dialogs->MessageBox().Show(text, mbOK);
            break;
        case msgid::kShopToggle:
            if (dialogs) dialogs->BottomBar().DBotMemoClick();
            break;
        case msgid::kExchangeWindow:
            if (!dialogs) break;
            if (msg.Recog == kExchangeWindowShown) dialogs->Exchange().Open(msg.Param, msg.Tag, DecodeBodyText(body));
            else if (msg.Recog == kBagShown) ShowWindowAt(*dialogs->DItemBag, msg.Param, msg.Tag);
            break;
        default:
            ClientStallMessage(msg, body);
            break;
    }
}

void TStallShopArea::ClientStallMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* const dialogs = Dialogs();
    switch (msg.Ident) {
        // An offer's answer settles its item wherever it shows now: a bag list may have put it back into
        // the bag, and the player may have picked it up from there. An open stall whose last goods sold
        // while the offer waited closes now if the answer left it empty.
        case msgid::kStallOwnOpenedOrAdded:
            if (msg.Recog == kOwnStallOpened) {
                if (dialogs) dialogs->StallWindow().OpenOwnStall();
            } else if (const std::optional<TClientItem> item = TakeWaitingItem(stall_.PendingStallItem, stall_.PendingStallTaken)) {
                ForgetBagCopy(*item);
                ForgetCarriedItem(*item);
                items_.StallItems.push_back(*item);
            }
            CloseStallLeftEmpty();
            break;
        case msgid::kStallOwnClosed:
            if (!dialogs) break;
            if (msg.Recog == kOwnStallClosed) dialogs->StallWindow().CloseOwnStall();
            else dialogs->StallWindow().CloseOwnStallAndSend();
            break;
        case msgid::kStallItems:
            // Another player's stall: the own stall's goods are kept apart.
            stall_.ViewedStallItems.clear();
            if (!dialogs) break;
            if (body.empty()) {
                dialogs->StallWindow().EndOtherStall();
            } else if (DecodeStallItems(body, stall_.ViewedStallItems)) {
                dialogs->StallWindow().ShowOtherStall();
            }
            break;
        case msgid::kStallItemRefused:
            if (const std::optional<TClientItem> item = TakeWaitingItem(stall_.PendingStallItem, stall_.PendingStallTaken)) GiveBackToBag(*item);
            CloseStallLeftEmpty();
            break;
        default:
            ClientSellOffMessage(msg, body);
            break;
    }
}

void TStallShopArea::ClientSellOffMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* const dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kSellOffOpen:
            // The NPC's cell is kept: walking away from it closes the window. Opened again, the offer
            // being made goes on: only the other NPC windows close.
            if (dialogs) dialogs->SellOffWindow().Hide();
            if (dialogs) dialogs->CloseNpcDialogs();
            merchant_.CurrentNpcId = msg.Recog;
            if (dialogs) dialogs->SellOffWindow().ShowSellOffDlg();
            break;
        // Each answer settles the waiting item wherever it shows now: a bag list may have put it into
        // the bag, and the player may have picked it up from there. A change let go takes its late answer.
        case msgid::kSellOffItemAccepted:
        case msgid::kSellOffItemRefused:
        case msgid::kSellOffItemRemoved:
        case msgid::kSellOffRemoveRefused:
            AnswerOfferItem(msg.Ident);
            break;
        // The offer's items come back. An item added after the cancel waits for its own answer, which
        // comes after this one.
        case msgid::kSellOffItemsBack:
            GiveBackOffer();
            break;
        case msgid::kSellOffMade:
            EndWaitingTakeBack(true);
            if (dialogs) dialogs->SellOffWindow().Hide();
            if (dialogs) dialogs->SellOffWindow().EndCarriedOfferItem(false);
            sellOff_.SellOffSlots.fill(TClientItem{});
            break;
        case msgid::kSellOffEnded:
            GiveBackOffer();
            sellOff_.SellOffSlots.fill(TClientItem{});
            sellOff_.SellOffBuyerName.clear();
            sellOff_.SellOffGameGold = sellOff_.SellOffDiamonds = 0;
            break;
        case msgid::kSellOffList:
        case msgid::kSellOffOffered:
            sellOff_.SellOffListing = TClientDealOffInfo::FromBytes(ReadBodyRecord<kDealOffInfoSize>(body));
            if (dialogs) dialogs->SellOffList().ShowSellOffListDlg(msg.Ident == msgid::kSellOffList);
            break;
        case msgid::kSellOffListClosed:
            TidyBag();
            if (dialogs) dialogs->SellOffList().Hide();
            sellOff_.SellOffListing = TClientDealOffInfo{};
            break;
        default:
            ClientChestMessage(msg, body);
            break;
    }
}

void TStallShopArea::ClientChestMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* const dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kChestWheelList:
            LayOutChestPrizes(chest_, body);
            break;
        case msgid::kChestWheelPrize:
            chest_.BoxsPrizeSerial = msg.Recog;
            chest_.BoxsRespinGold = msg.Param;
            chest_.BoxsRespinGameGold = msg.Tag;
            break;
        case msgid::kChestWheelOpened:
            if (dialogs) dialogs->Chest().OpenWheel();
            break;
        case msgid::kChestWheelClosed:
            if (dialogs) dialogs->Chest().GiveChestBack();
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

void TStallShopArea::SendMarketRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                                       const std::string& body) {
    link_.SendFrame(EncodeHeader(BuildHeader(ident, recog, param, tag, series, link_.SessionNumber())) +
                        EncodeBodyText(body),
                    1);
}

void TStallShopArea::SendShopQuery(int32_t page, int32_t category) {
    link_.SendRequest(reqid::kShopCategory, 0, page, category, 0);
}
void TStallShopArea::SendShopBuy(int32_t category, const std::string& name) {
    SendMarketRequest(reqid::kShopBuy, category, category, category, category, name);
}
void TStallShopArea::SendStallAddItem(int32_t serial, int32_t price) {
    link_.SendRequest(reqid::kStall, serial, 0, price, 0);
}
void TStallShopArea::SendStallName(const std::string& name) { SendMarketRequest(reqid::kStall, 0, 0, 0, 2, name); }
void TStallShopArea::SendStallBuy(int32_t serial, int32_t price) {
    link_.SendRequest(reqid::kStallBuy, serial, 0, price, 0);
}
void TStallShopArea::SendStallClose() { link_.SendRequest(reqid::kStallClose, 0, 0, 0, 0); }
void TStallShopArea::SendWinMItemPut(const TMovingItem& carried) {
    stall_.ItemWindowWaitItem = carried;
    stall_.ItemWindowWaiting = TStallState::ItemWindowRequest::Put;
    stall_.ItemWindowAfterGuild = TGroupGuildArea::ItemRequestWaits();
    link_.SendRequest(reqid::kWinMItemPut, carried.Item.Serial(), 0, 0, 0);
}
void TStallShopArea::SendWinMItemTake(const TMovingItem& taken) {
    stall_.ItemWindowWaitItem = taken;
    stall_.ItemWindowWaiting = TStallState::ItemWindowRequest::Take;
    stall_.ItemWindowAfterGuild = TGroupGuildArea::ItemRequestWaits();
    link_.SendRequest(reqid::kWinMItemTake, taken.Item.Serial(), 0, 0, 0);
}
void TStallShopArea::SendWinMItemConfirm() { link_.SendRequest(reqid::kWinMItemConfirm, 0, 0, 0, 0); }
// The server gives the window's items back; the item of a put still unanswered shows in the bag again
// meanwhile, and its record waits, so that the late answer settles it.
void TStallShopArea::SendWinMItemClose() {
    link_.SendRequest(reqid::kWinMItemPut, 0, 0, 0, 0);
    if (stall_.ItemWindowWaiting != TStallState::ItemWindowRequest::Put) return;
    stall_.ItemWindowWaiting = TStallState::ItemWindowRequest::PutClosed;
    GiveBackToBag(stall_.ItemWindowWaitItem.Item, stall_.ItemWindowWaitItem.Index);
}

// The answer names no item: it is the waiting request's, settled wherever it shows now. A put's item
// waits off the mouse: stored, it leaves the bag or the mouse where a close or a bag list showed it
// again, into the window's slots unless a close followed it (that close's answer gives it back). An
// item refused or taken out is the bag's: the item taken out leaves the mouse into the bag (the full
// bag leaves it on the mouse); a refused one is given back.
bool TStallShopArea::ItemWindowAnswered(bool stored) {
    if (!stall_.ItemWindowWaits()) return false;
    const TMovingItem waiting = stall_.ItemWindowWaitItem;
    const TStallState::ItemWindowRequest request = stall_.ItemWindowWaiting;
    const bool put = request != TStallState::ItemWindowRequest::Take;
    stall_.ItemWindowWaiting = TStallState::ItemWindowRequest::None;
    stall_.ItemWindowWaitItem = TMovingItem{};
    // The server took the item meanwhile: nothing is left to move.
    if (waiting.Item.IsEmpty()) return true;
    if (put && stored) {
        auto& slots = Slots.MItemSlots;
        if (std::none_of(slots.begin(), slots.end(), [](const TClientItem& s) { return s.IsEmpty(); })) return true;
        ForgetCarriedItem(waiting.Item);
        RemoveBagItem(waiting.Item.Std.Name(), waiting.Item.Serial());
        if (request == TStallState::ItemWindowRequest::Put) PutFirstFree(slots, waiting.Item);
        return true;
    }
    if (!put && ForgetCarriedItem(waiting.Item)) PutBagItemFrom(waiting.Item, waiting.Index);
    else GiveBackToBag(waiting.Item, waiting.Index);
    return true;
}

void TStallShopArea::AnswerOfferItem(uint16_t ident) {
    const bool takingBack = ident == msgid::kSellOffItemRemoved || ident == msgid::kSellOffRemoveRefused;
    const bool refusal = ident == msgid::kSellOffItemRefused || ident == msgid::kSellOffRemoveRefused;
    if (LetGoChangeAnswered(SellOffChange(), takingBack, refusal, sys::TickMs())) return;
    const std::optional<TClientItem> item = TakeWaitingItem(sellOff_.SellOffWaitItem, sellOff_.SellOffWaitTaken);
    if (!item) return;
    switch (ident) {
        case msgid::kSellOffItemAccepted:
            ForgetBagCopy(*item);
            ForgetCarriedItem(*item);
            PutSellOffItem(*item);
            break;
        case msgid::kSellOffRemoveRefused:
            RemoveBagItem(item->Std.Name(), item->Serial());
            ForgetCarriedItem(*item);
            PutSellOffItem(*item);
            break;
        default: GiveBackToBag(*item); break;
    }
}

void TStallShopArea::GiveBackOffer() {
    if (TFrmDlg* dialogs = Dialogs()) dialogs->SellOffWindow().EndCarriedOfferItem(true);
    EndWaitingTakeBack(false);
    ReturnSellOffItems();
}

void TStallShopArea::EndWaitingTakeBack(bool given) {
    if (!sellOff_.SellOffWaitBack || sellOff_.SellOffWaitItem.IsEmpty()) return;
    const TClientItem item = sellOff_.SellOffWaitItem;
    HollowWaitingItem(sellOff_.SellOffWaitItem, sellOff_.SellOffWaitTaken, item);
    if (given) form_.ItemsArea().ItemTaken(item);
    else GiveBackToBag(item);  // a bag list since may have left it out
}

void TStallShopArea::SendSellOffAddItem(const TClientItem& item) {
    ChangeSent(SellOffChange(), false, sys::TickMs());
    SendMarketRequest(reqid::kSellOffAddItem, item.Serial(), 0, 0, 0, item.Std.Name());
}
void TStallShopArea::SendSellOffRemoveItem(const TClientItem& item) {
    ChangeSent(SellOffChange(), true, sys::TickMs());
    SendMarketRequest(reqid::kSellOffRemoveItem, item.Serial(), 0, 0, 0, item.Std.Name());
}
void TStallShopArea::SendSellOffCancel() { link_.SendRequest(reqid::kSellOffCancel, 0, 0, 0, 0); }
void TStallShopArea::SendSellOffConfirm() {
    SendMarketRequest(reqid::kSellOffConfirm, sellOff_.SellOffGameGold, sellOff_.SellOffDiamonds, kSellOffTagConfirm, 0,
                      sellOff_.SellOffBuyerName);
}
void TStallShopArea::SendSellOffListCancel() { link_.SendRequest(reqid::kSellOffListCancel, 0, 0, 0, 0); }
void TStallShopArea::SendSellOffBuyCancel() {
    SendMarketRequest(reqid::kSellOffBuyCancel, 0, 0, 0, 0, sellOff_.SellOffListing.SellerName);
}
void TStallShopArea::SendSellOffBuy() {
    SendMarketRequest(reqid::kSellOffBuy, 0, 0, 0, 0, sellOff_.SellOffListing.SellerName);
}

void TStallShopArea::SendChestKey(int32_t chestSerial, int32_t keySerial) {
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kChestKey, chestSerial, 0, 0, 0, link_.SessionNumber())) +
                        EncodeText(std::to_string(keySerial)),
                    1);
}
void TStallShopArea::SendChestSpin() { link_.SendRequest(reqid::kChestWheelSpin, kChestSpinRecog, 0, 0, 0); }
void TStallShopArea::SendChestTakePrize() { link_.SendRequest(reqid::kChestWheelFinish, 0, 0, 0, 0); }

}  // namespace vq
