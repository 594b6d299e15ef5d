#pragma once
// The message area of NPC talk and trade: the say texts, questions and dice of an NPC, its goods
// lists, the sell and repair window's answers, the NPC storage and the lost-item list; and the
// requests of the NPC windows (ClMainNpc.cpp, ClMainNpcTrade.cpp).
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TMerchantState;
struct TItemTables;
struct TActorRefs;
struct GameTexts;
class TClientItem;

// The payload of an NPC request about one item: the NPC in Recog, the item's serial split into Param
// (low half) and Tag (high half), and the item's name as the body.
std::string NpcItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item, int32_t session);

class TNpcArea : public TMessageArea {
public:
    TNpcArea(const AreaContext& context, TMerchantState& merchant, TItemTables& items, TActorRefs& actors,
             const GameTexts& texts)
        : TMessageArea(context), merchant_(merchant), items_(items), actors_(actors), texts_(texts) {}

    void ClientNpcMessage(const TMessageHeader& msg, const std::string& body);
    // Request 1011: a command of the NPC's texts. Commands beginning "@@@" ask "yes or no" first,
    // those beginning "@@" ask for a text or a number, which goes out after the command and a CR.
    void SendNpcDialogChoice(int32_t npcId, const std::string& command);
    // Request 1991: the NPC text window was closed.
    void SendNpcDialogClose();
    // Request 1076: the dice of the message box have stopped.
    void SendDiceDone();
    // What the NPC pays for an item, and what its repair costs.
    void SendSellPriceQuery(int32_t npcId, const TClientItem& item);
    void SendRepairCostQuery(int32_t npcId, const TClientItem& item);
    // Selling (1013), taking back (1032) and handing in (1067) an item at the NPC.
    void SendItemSell(int32_t npcId, const TClientItem& item);
    void SendItemTakeBack(int32_t npcId, const TClientItem& item);
    void SendItemSubmit(int32_t npcId, const TClientItem& item);
    // Hands an item to the NPC for storing (1031): it waits in NpcPendingItem while the request goes out. False, with
    // nothing sent, while another handed item still waits for its answer; the caller keeps its item.
    bool StoreItem(int32_t npcId, const TClientItem& item);
    // Sells a bag item by right click (1013): it waits as the handed item but stays in its slot. False,
    // with nothing sent, while another handed item waits.
    bool SellFromBag(int32_t npcId, const TClientItem& item);
    void SendItemRepair(int32_t npcId, const TClientItem& item);
    // Ends the wait of the handed item as a refusal does: it goes back into the bag and the next
    // hand-over may go. Run when the NPC windows close and when the answer has not come in time
    // (EndUnansweredHandOver, called by the receive timer).
    void GiveBackHandedItem();
    void EndUnansweredHandOver();
    // Buys goods: the goods number (a detailed list's serial) split in two halves, the count's low 16 bits.
    void SendItemBuy(int32_t npcId, const std::string& goodsName, int32_t goodsNumber, int32_t count);
    void SendItemListQuery(int32_t npcId, int32_t page);
    void SendItemMake(int32_t npcId, const std::string& goodsName);
    void SendLostItemRedeem(int32_t npcId, int32_t number, const std::string& itemName);
    void SendLostItemPage(int32_t npcId, int32_t page);

private:
    void SendItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item);
    // One item handed to the NPC at a time: it waits in NpcPendingItem while its request is answered.
    bool HandOver(uint16_t ident, int32_t npcId, const TClientItem& item, bool staysInBag);
    // The arm of the goods, sale, repair, storage and lost-item messages (ClMainNpcTrade.cpp) and its
    // parts; each answers whether the ident was its own.
    bool ClientNpcTradeMessage(const TMessageHeader& msg, const std::string& body);
    bool NpcGoodsMessage(const TMessageHeader& msg, const std::string& body);
    bool NpcSellMessage(const TMessageHeader& msg);
    bool NpcStorageMessage(const TMessageHeader& msg, const std::string& body);
    // The storage list; false, with the window left closed, when an entry names an unknown standard item.
    bool TakeStorageList(const std::string& body);
    // A fresh storage list ends the wait of a handed item: one the list holds was stored, any other
    // goes back.
    void HandedItemListed();

    TMerchantState& merchant_;
    TItemTables& items_;
    TActorRefs& actors_;
    const GameTexts& texts_;
};

}  // namespace vq
