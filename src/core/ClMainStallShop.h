#pragma once
// The message area of the markets beside NPC trade: the in-game shop and the exchange window, the own
// stall and other players' stalls, the consignment offer and its listings, and the chest wheel; and
// their requests.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
class TClientItem;
struct TMovingItem;
struct TShopState;
struct TStallState;
struct TSellOffState;
struct TChestWheelState;
struct TItemExtras;
struct TMerchantState;

class TStallShopArea : public TMessageArea {
public:
    TStallShopArea(const AreaContext& context, TShopState& shop, TStallState& stall, TSellOffState& sellOff,
                   TChestWheelState& chest, TItemExtras& items, TMerchantState& merchant)
        : TMessageArea(context), shop_(shop), stall_(stall), sellOff_(sellOff), chest_(chest), items_(items),
          merchant_(merchant) {}

    // The shop and the exchange window; the stalls, the consignment sale and the chest wheel in turn.
    void ClientStallShopMessage(const TMessageHeader& msg, const std::string& body);
    // A shop page (9000) and a purchase (9002, the category in all four numbers, the name as body).
    void SendShopQuery(int32_t page, int32_t category);
    void SendShopBuy(int32_t category, const std::string& name);
    // The own stall: an item offered at a price (5064), its name (5064 Series 2), closed (5069); an
    // item bought from another player's stall (5068).
    void SendStallAddItem(int32_t serial, int32_t price);
    void SendStallName(const std::string& name);
    void SendStallClose();
    void SendStallBuy(int32_t serial, int32_t price);
    // The exchange window: the carried bag item put in (5073), the item of a slot taken out onto the mouse
    // (5075), each waiting for its answer in `TStallState`; confirmed (5074), closed (5073 with 0).
    void SendWinMItemPut(const TMovingItem& carried);
    void SendWinMItemTake(const TMovingItem& taken);
    void SendWinMItemConfirm();
    void SendWinMItemClose();
    // The answer to the exchange window's waiting request: the item put in is stored (6077), or the item
    // refused or taken out is the bag's (6076). False when no request waits.
    bool ItemWindowAnswered(bool stored);
    // The consignment offer: an item added (23002) or carried onto the bag to be taken back (23007),
    // cancelled (23012), made (23015); the listing withdrawn (23024), refused (23025), bought (23026).
    void SendSellOffAddItem(const TClientItem& item);
    void SendSellOffRemoveItem(const TClientItem& item);
    void SendSellOffCancel();
    void SendSellOffConfirm();
    void SendSellOffListCancel();
    void SendSellOffBuyCancel();
    void SendSellOffBuy();
    // The chest wheel: the key dropped on the chest (20027), a spin (20028), the prize taken (20031).
    void SendChestKey(int32_t chestSerial, int32_t keySerial);
    void SendChestSpin();
    void SendChestTakePrize();

private:
    void ClientStallMessage(const TMessageHeader& msg, const std::string& body);
    void ClientSellOffMessage(const TMessageHeader& msg, const std::string& body);
    void ClientChestMessage(const TMessageHeader& msg, const std::string& body);
    // The offer's items come back into the bag: the one the mouse took from the offer first, so that with
    // the bag full the next one given back waits on the mouse, not beyond the bag's slots.
    void GiveBackOffer();
    // The offer's items came back (or went, `given`) while a taking back waits: the server reads it with
    // its item off the offer, so its answer gives nothing back. The item is the bag's, or the server's.
    void EndWaitingTakeBack(bool given);
    // An answer to the offer's waiting item (23003, 23005, 23008, 23010): settles it wherever it shows.
    void AnswerOfferItem(uint16_t ident);
    // A request with a text body.
    void SendMarketRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                           const std::string& body);

    TShopState& shop_;
    TStallState& stall_;
    TSellOffState& sellOff_;
    TChestWheelState& chest_;
    TItemExtras& items_;
    TMerchantState& merchant_;
};

}  // namespace vq
