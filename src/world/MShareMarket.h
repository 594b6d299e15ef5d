#pragma once
// Shared state of the markets beside NPC trade: the in-game shop's catalogue page and selection, the
// own stall's waiting offer, the exchange window's texts, the consignment offer being made and the
// listing on view, and the chest wheel's prize records and spin result. Written by the market
// messages (core/ClMainStallShop.cpp) and the market windows (dialogs/market/); read by those windows.
// Reset by ResetGameState. Kept elsewhere: the shop's category (Merchant.ShopCategory), the stall's
// goods (ItemExtras.StallItems), its flags (Input.StallSetUp, Input.StallOpen) and name
// (Bar.OwnStallName), the exchange window's slots (Slots.MItemSlots), the offer's slots
// (SellOff.SellOffSlots) and the wheel's slots (ChestWheel).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "world/MShareItems.h"

namespace vq {

// One shop catalogue entry as it travels (371 bytes): a standard item record, a description whose
// lines "|" divides, and the former price ("*" for none).
constexpr size_t kShopItemInfoSize = 371;
class TShopItemInfo {
public:
    // An entry from its bytes; what a short input lacks reads as zeros.
    static TShopItemInfo FromBytes(std::span<const uint8_t> bytes);

    const TStandardItem& Std() const { return std_; }
    // At most 201 bytes, up to the first zero byte.
    std::string Description() const;
    // At most 20 bytes, whatever the length byte says.
    std::string OldPrice() const;

private:
    TStandardItem std_;
    std::array<uint8_t, kShopItemInfoSize> bytes_{};
};

// The shop window's page: the entries of the page on display and the special offers in server order,
// the page of the last query and the category's page count, the selected entry or offer (-1 none; an
// index that may point past the list; Buy takes the name of the entry selected and shown).
struct TShopState {
    std::vector<TShopItemInfo> ShopGoods;
    std::vector<TShopItemInfo> ShopSpecials;
    int32_t ShopPage = 0;
    int32_t ShopPageCount = 0;
    int32_t ShopSelected = -1;
    int32_t ShopSpecialSelected = -1;
    void Reset() { *this = TShopState{}; }
};
inline TShopState Shop;

// One consignment listing as it travels (4003 bytes): the offerer and the player it is for (at most 14
// bytes each), the day count of the offer, the game gold asked, ten items (an empty name an empty row;
// the diamond amount travels as a pseudo item) and its state.
constexpr size_t kDealOffInfoSize = 4003;
constexpr size_t kDealOffItemCount = 10;
struct TClientDealOffInfo {
    std::string SellerName;
    std::string BuyerName;
    double SubmitTime = 0;
    int32_t GameGoldAmount = 0;
    std::array<TClientItem, kDealOffItemCount> OfferItems;
    uint8_t OfferState = 0;

    static TClientDealOffInfo FromBytes(std::span<const uint8_t> bytes);
};

// One chest prize record as it travels (444 bytes): the amount of a prize that is no item, the centre
// mark (2), the spins the chest allows (read from the list's first record) and the prize item.
constexpr size_t kBoxsInfoSize = 444;
constexpr int32_t kBoxsCentreKind = 2;
struct TBoxsInfo {
    int32_t Amount = 0;
    int32_t Kind = 0;
    int32_t SpinLimit = 0;
    TClientItem Item;

    static TBoxsInfo FromBytes(std::span<const uint8_t> bytes);
};

// The stall offer waiting for the server's answer (`StallPendingItem`, with its price at 164), another
// player's stall on view, the
// two texts of the exchange window (`WinMItemTitle`, `WinMItemText`) and the exchange window's request
// waiting for its answer: the item put in (5073) or taken out (5075) with the bag slot it came from.
struct TStallState {
    TClientItem PendingStallItem;
    // The server took that item meanwhile: the offer waits on, and its answer gives nothing back.
    bool PendingStallTaken = false;
    // One offer waits for the server's word at a time: the answers do not say which.
    bool OfferWaits() const { return !PendingStallItem.IsEmpty() || PendingStallTaken; }
    // Another player's stall on view (5067): its goods with their prices, and whether the stall window
    // shows them. The own stall's goods (ItemExtras.StallItems) stay as they are meanwhile.
    std::vector<TClientItem> ViewedStallItems;
    bool OtherStallShown = false;
    std::string ItemWindowTitle;
    std::string ItemWindowFooter;
    // One exchange window request waits at a time (the answers do not say which); its item is
    // forgotten when the server takes that item meanwhile. PutClosed: a put the window's close followed:
    // stored, its item is the close's to give back, never the closed window's slots.
    enum class ItemWindowRequest : uint8_t { None, Put, PutClosed, Take };
    ItemWindowRequest ItemWindowWaiting = ItemWindowRequest::None;
    TMovingItem ItemWindowWaitItem;
    // That request went out while a guild storage item request waited, and none went out since: the
    // guild's is answered first (6076 answers both). Set by the window's sends, cleared by the guild's.
    bool ItemWindowAfterGuild = false;
    bool ItemWindowWaits() const { return ItemWindowWaiting != ItemWindowRequest::None; }
    void Reset() { *this = TStallState{}; }
};
inline TStallState Stall;

// The consignment offer being made: its nine slots, the item whose adding (23002) or taking back
// (23007) waits for the server (`SellOffPendingItem`; empty for none), the player it is for, the game
// gold (`SellOffAmount`) and diamonds (`SellOffAmount2`) asked; and the listing on view with the row
// last clicked (200 none).
constexpr size_t kSellOffSlotCount = 9;
constexpr uint8_t kNoSellOffListRow = 200;
struct TSellOffState {
    std::array<TClientItem, kSellOffSlotCount> SellOffSlots;
    TClientItem SellOffWaitItem;
    // The server took that item meanwhile: the change waits on, and its answer gives nothing back.
    bool SellOffWaitTaken = false;
    // The waiting change is a taking back (23007): its item shows in the bag already.
    bool SellOffWaitBack = false;
    // When the waiting change went out and the changes let go before it.
    TChangeAnswers SellOffChangeAnswers;
    std::string SellOffBuyerName;
    int32_t SellOffGameGold = 0;
    int32_t SellOffDiamonds = 0;
    TClientDealOffInfo SellOffListing;
    uint8_t SellOffListRow = 0;
    void Reset() { *this = {}; }
};
inline TSellOffState SellOff;

// The chest wheel's prizes (slots 0..7 on the wheel, slot 8 the centre), the slot it stands on (-1
// none, 8 the centre), the serial of the prize the next spin stops on and the gold and game gold
// (`BoxsRespinPoints`) a further spin costs (message 20030); and the requests waiting for their answers,
// in the order sent: the prizes taken (20031) and the keys dropped on the closed chest (20027), each
// key with the bag slot it came from. The server answers them in that order: the wheel's opening
// (20048) spends the oldest waiting key, the chest's return (20050) answers the oldest request and gives
// its key, if any, back to the bag, so a return meant for a prize taken earlier leaves the key waiting.
constexpr size_t kChestWheelSlotCount = 9;
constexpr size_t kChestWheelRingSlots = 8;
enum class TChestRequest : uint8_t { Prize, Key };
struct TChestWait {
    TChestRequest Request = TChestRequest::Prize;
    TMovingItem Key;  // the key a key request sent; empty for a prize, or once the server took the key
};
struct TChestWheelState {
    std::array<TClientItem, kChestWheelSlotCount> BoxsItems;
    std::deque<TChestWait> BoxsWaits;
    int32_t BoxsCurrentSlot = -1;
    int32_t BoxsPrizeSerial = 0;
    int32_t BoxsRespinGold = 0;
    int32_t BoxsRespinGameGold = 0;
    std::vector<TBoxsInfo> BoxsList;
    void Reset() { *this = {}; }
};
inline TChestWheelState ChestWheel;

}  // namespace vq
