#pragma once
// The message area of NPC talk and trade: the say texts, questions and dice of an NPC, its goods
// lists, the sell and repair window's answers, the NPC storage and the lost-item list; and the
// requests of the NPC windows (ClMainNpc.cpp, ClMainNpcTrade.cpp), and the records of the items handed
// to the NPC until their answers (ClMainNpcHandOver.cpp).
#include <cstdint>
#include <string>

#include "core/MessageArea.h"
#include "core/ProtocolIds.h"

namespace vq {

struct TMessageHeader;
struct TMerchantState;
struct TItemTables;
struct TActorRefs;
struct GameTexts;
class TClientItem;
struct TNpcHandOver;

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
    // Hands an item to the NPC: a sale (1013), repair (1023) or wine offer (20072) from the sell
    // window, or a store (1031), whose item waits in the wait mark (NpcPendingItem) until the answer.
    // False, with nothing sent, while another hand-over holds (HandedItemWaits); the caller keeps its item.
    bool HandOver(uint16_t request, int32_t npcId, const TClientItem& item);
    bool StoreItem(int32_t npcId, const TClientItem& item) { return HandOver(reqid::kItemStore, npcId, item); }
    // Sells a bag item by right click (1013): it holds like any hand-over but stays in its slot, where
    // the player may still move it, until the sale's answer takes it from wherever it shows. False,
    // with nothing sent, while another hand-over holds.
    bool SellFromBag(int32_t npcId, const TClientItem& item);
    // Asks a stored item back (1032); the storage's cell shows it empty until the answer.
    void SendItemTakeBack(int32_t npcId, const TClientItem& item);
    // Hands in an item (1067); it stays in the bag.
    void SendItemSubmit(int32_t npcId, const TClientItem& item);
    // The answer to the oldest unanswered hand-over of the request: taken, its item leaves the player
    // wherever it shows and every hold of it ends; refused, the wait mark's item goes back into the bag.
    void HandOverTaken(uint16_t request);
    void HandOverRefused(uint16_t request);
    // A close of the NPC windows and the time-out of an answer (EndUnansweredHandOver, run by the
    // receive timer) release hand-overs: their items show again (in the bag, or in the storage's cell)
    // and the next hand-over may go; each record still waits for its answer.
    void ReleaseHandOvers();
    void EndUnansweredHandOver();
    // A bag list (201) holds the item: it shows in the bag, and the NPC's holds of it (the wait mark, a
    // stored copy asked back) let it go. The list may predate the requests still
    // waiting, so their records stay until their answers.
    void BagListed(const TClientItem& item);
    // A new item (200) the wait mark shows for a waiting hand-over: the late answer of an earlier
    // request (a bag list showed the item before it came, and the player handed it on). It stays in the
    // wait mark, with the message's values, for the hand-over's answer to settle: true.
    bool KeepsHandedItem(const TClientItem& item);
    // The server took the item (spent it for another request, or took it unasked): the wait mark lets go
    // of it and the hand-overs naming it hold it no more; their answers, still awaited, give nothing back.
    void ServerTook(const TClientItem& item);
    // Buys goods: the goods number (a detailed list's serial) split in two halves, the count's low 16 bits.
    void SendItemBuy(int32_t npcId, const std::string& goodsName, int32_t goodsNumber, int32_t count);
    void SendItemListQuery(int32_t npcId, int32_t page);
    void SendItemMake(int32_t npcId, const std::string& goodsName);
    void SendLostItemRedeem(int32_t npcId, int32_t number, const std::string& itemName);
    void SendLostItemPage(int32_t npcId, int32_t page);

private:
    void SendItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item);
    void Record(uint16_t request, const TClientItem& item);
    void Release(TNpcHandOver& handOver);
    // The item of an answered hand-over leaves the player; a refused one is the player's again.
    void ItemLeaves(const TNpcHandOver& handOver);
    void ItemBack(const TNpcHandOver& handOver);
    void Repaired(const TNpcHandOver& handOver, uint16_t durability, uint16_t maxDurability);
    // The arm of the goods, sale, repair, storage and lost-item messages (ClMainNpcTrade.cpp) and its
    // parts; each answers whether the ident was its own.
    bool ClientNpcTradeMessage(const TMessageHeader& msg, const std::string& body);
    bool NpcGoodsMessage(const TMessageHeader& msg, const std::string& body);
    bool NpcSellMessage(const TMessageHeader& msg);
    bool NpcStorageMessage(const TMessageHeader& msg, const std::string& body);
    // The storage list; false, with the window left closed, when an entry names an unknown standard item.
    bool TakeStorageList(const std::string& body);
    // A fresh storage list: an item waiting to be stored that the list holds leaves the player's view.
    // The list may predate the requests still waiting, so their records stay until their answers.
    void StorageListed();

    TMerchantState& merchant_;
    TItemTables& items_;
    TActorRefs& actors_;
    const GameTexts& texts_;
};

}  // namespace vq
