// The NPC trade messages: goods lists, the sell and repair window's answers, the NPC storage and the
// lost-item list; and the requests of the goods menu and the lost-item window.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainNpc.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// Turns the server's NPC trade messages into changes of merchant_, items_ and the player's gold,
// and sends the requests of the goods menu and the lost-item window. A message is offered to the
// goods, sell and storage handlers in turn until one returns true. Goods answers are decoded field
// by field into a list, and then their window opens. An answer to a hand-over takes its record
// with TakeAnswered, directly or through HandOverTaken and HandOverRefused, and the item then
// leaves the client or comes back to view. Without dialogs the state still changes; only windows
// and boxes are skipped.
constexpr int32_t kDurabilityUnit = 1000;
// A take-back answer whose Param is this names the removed entry by its serial in Recog.
constexpr int32_t kTakenBySerial = 1;
// A refused take-back whose Recog is this only drops the carried storage item, without a message.
constexpr int32_t kTakeBackQuiet = 1;
// Why the server would not hand a lost item back (the refusal's Recog).
enum class LostItemRefusal : int32_t { NoSuchItem = 1, BagFull = 2, NotEnoughGold = 3, MissingItem = 4 };
// The lost-item record's short strings: where each starts and how long it may be inside the record.
struct ShortString {
    // Index of the length byte; the text starts one byte after it.
    size_t at;
    // Longest text in bytes, not counting the length byte.
    uint8_t capacity;
};
// The strings adjoin: the first has its length at 48 and its text at 49 to 68, the next length is
// at 69, and the third text ends at 111. LostItemOwner relies on the owner's name being the first.
constexpr ShortString kLostItemStrings[] = {{48, 20}, {69, 20}, {90, 21}};

void Box(TFrmDlg* dialogs, const char8_t* text) {
    if (dialogs) dialogs->MessageBox().Show(GbkText(text), mbOK);
}

// Called for answers that end a request, refusals included. Price answers do not call it, and a
// repair answer does so only when a repair was waiting.
void Replied(TMerchantState& m) { m.NpcReplyTick.Release(sys::TickMs()); }

// The server sends the new total, not a difference, so the value replaces the old one. Without a
// player actor it is dropped.
void SetGold(const TActorRefs& actors, int32_t gold) {
    if (actors.PlayerActor) actors.PlayerActor->Gold = gold;
}

// A detailed goods line's durability in whole units, halves to the even unit.
int32_t DurabilityUnits(uint16_t durability) {
    // 1500 gives 1 with rest 500, and 1 is odd, so it becomes 2; 2500 stays 2, since 2 is even;
    // 2501 becomes 3.
    int32_t units = durability / kDurabilityUnit;
    const int32_t rest = durability % kDurabilityUnit;
    if (rest > kDurabilityUnit / 2 || (rest == kDurabilityUnit / 2 && units % 2 == 1)) ++units;
    return units;
}

// The goods list's fields, text-decoded from the body.
std::vector<std::string> GoodsFields(const std::string& body) { return SplitAllFields(DecodeBodyText(body), "/"); }

void AddStandardGoods(TMerchantState& m, const std::string& body) {
    for (const std::string& field : GoodsFields(body)) {
        // Zeroed for each field, so bytes the decoding does not write are 0 and not left from the
        // entry before.
        std::array<uint8_t, kStandardItemSize> record{};
        DecodeBodyBytes(field, record);
        m.MerchantGoods.push_back({TStandardItem::FromBytes(record), false, {}});
    }
}

// Builds an entry for the lists that send no standard item record: only the name is set in Std,
// and the four numbers carry the rest.
TMerchantGoodsEntry GoodsLine(const std::string& name, std::array<int32_t, 4> numbers) {
    TMerchantGoodsEntry line;
    line.Std.SetName(name);
    line.IsLine = true;
    line.Numbers = numbers;
    return line;
}

void AddDetailedGoods(TMerchantState& m, const std::string& body) {
    for (const std::string& field : GoodsFields(body)) {
        std::array<uint8_t, kClientItemSize> record{};
        DecodeBodyBytes(field, record);
        m.DetailGoodsItems.push_back(TClientItem::FromBytes(record));
    }
    // Covers the whole of DetailGoodsItems and not just this body's items, so the list must be
    // empty on entry for each item to get one line. The maximum durability goes in raw, while the
    // current one is turned into whole units.
    for (const TClientItem& item : m.DetailGoodsItems)
        m.MerchantGoods.push_back(GoodsLine(
            item.Std.Name(), {0, item.MaxDurability(), item.Serial(), DurabilityUnits(item.Durability())}));
}

// Groups of name and three numbers; the first group without a name, a third or a fourth field ends it.
void AddMakeGoods(TMerchantState& m, const std::string& body) {
    const std::vector<std::string> fields = GoodsFields(body);
    // The bound i + 3 keeps a cut-off last group from being read: with 9 fields the groups at 0
    // and 4 are used and the ninth field is ignored.
    for (size_t i = 0; i + 3 < fields.size(); i += 4) {
        // An empty second field does not end the list; it is read as 0 below.
        if (fields[i].empty() || fields[i + 2].empty() || fields[i + 3].empty()) break;
        m.MerchantGoods.push_back(GoodsLine(fields[i], {TextToIntDef(fields[i + 1], 0), TextToIntDef(fields[i + 2], 0),
                                                        TextToIntDef(fields[i + 3], 0), -1}));
    }
}

// A lost-item record with each short string's length kept inside the record.
TLostItemRecord LostItemRecord(const std::string& field) {
    TLostItemRecord record{};
    DecodeBodyBytes(field, record);
    // The length byte comes from the server and may be larger than its string. A first length of
    // 200 becomes 20, so a reader of that string stays within bytes 49 to 68.
    for (const ShortString& s : kLostItemStrings) record[s.at] = std::min(record[s.at], s.capacity);
    return record;
}

// Needs a record that went through LostItemRecord, because the length byte is used here without
// another check.
std::string LostItemOwner(const TLostItemRecord& record) {
    const size_t at = kLostItemStrings[0].at;
    return std::string(reinterpret_cast<const char*>(&record[at + 1]), record[at]);
}

void AddLostItems(TMerchantState& m, const std::string& body, const std::string& playerName) {
    auto& list = m.LostItems;
    list.clear();
    for (const std::string& field : GoodsFields(body)) {
        const TLostItemRecord record = LostItemRecord(field);
        // The player's own items go to the front, each before the previous one, so they end up in
        // reverse order: own A, other B, own C gives C, A, B. The others keep the server's order.
        if (LostItemOwner(record) == playerName) list.insert(list.begin(), record);
        else list.push_back(record);
    }
}

// The first stored entry with the serial leaves the list.
void ForgetStoredItem(TMerchantState& m, int32_t serial) {
    auto& stored = m.StorageItems;
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const TClientItem& s) { return s.Serial() == serial; });
    if (it != stored.end()) stored.erase(it);
}

void ClearCarried(TItemTables& items) {
    items.CarriedItem = TMovingItem{};
    items.CarriedItemActive = false;
}

// The carried item when it was taken out of the storage, nullptr otherwise: the storage's answers
// settle only such an item, never one carried from the bag.
const TClientItem* CarriedFromStorage(const TItemTables& items) {
    // Both conditions below are needed besides the index range: an inactive or empty carried item
    // does not count, whatever its index says.
    const TMovingItem& carried = items.CarriedItem;
    const bool fromStorage = carried.Index >= kStorageSourceFirst && carried.Index <= kStorageSourceLast;
    return items.CarriedItemActive && fromStorage && !carried.Item.IsEmpty() ? &carried.Item : nullptr;
}

// Message 705 without the serial form: the carried item, taken from the storage grid, is the one; else
// the oldest take-back's item (the answer names no other), which comes into the bag once, however the
// server's own bag messages showed it meanwhile.
void CarriedTakenBack(TMerchantState& m, TItemTables& items, int32_t serial, const TNpcHandOver* takenBack) {
    if (const TClientItem* carried = CarriedFromStorage(items); carried && carried->Serial() == serial) {
        // Copied before ClearCarried, because the pointer refers to the carried item that
        // ClearCarried resets.
        const TClientItem item = *carried;
        ClearCarried(items);
        PutBagItemFrom(item, -1);
        ForgetStoredItem(m, serial);
        return;
    }
    // No take-back was waiting and the mouse holds no matching item, so there is nothing to put
    // into the bag.
    if (!takenBack) return;
    GiveBackToBag(takenBack->Item);
    ForgetStoredItem(m, takenBack->Item.Serial());
}

// The caller decides what counts as a price: a repair cost of 0 is shown as one, a sale price of 0
// is not.
void PriceAnswer(TMerchantState& m, const GameTexts& texts, int32_t price, bool shown) {
    // The item may have left the sell spot before the answer came; its price must not show for an
    // empty spot.
    if (m.SellDlgItem.IsEmpty()) return;
    m.SellPriceText = shown ? std::to_string(price) + " " + texts.CurrencyNames[0] : GbkText(u8"无法修理");
}

}  // namespace

bool TNpcArea::ClientNpcTradeMessage(const TMessageHeader& msg, const std::string& body) {
    return NpcGoodsMessage(msg, body) || NpcSellMessage(msg) || NpcStorageMessage(msg, body);
}

bool TNpcArea::NpcGoodsMessage(const TMessageHeader& msg, const std::string& body) {
    TMerchantState& m = merchant_;
    TFrmDlg* dialogs = Dialogs();
    switch (msg.Ident) {
        // The first switch takes what must happen before the list is reset and turns away foreign
        // messages. Only these two lists carry a page and a page count.
        case msgid::kGoodsList:
        case msgid::kLostItems:
            m.GoodsPageCount = static_cast<uint16_t>(msg.Tag);
            m.GoodsPage = static_cast<uint16_t>(msg.Param);
            break;
        case msgid::kDetailedGoodsList:
        case msgid::kMakeGoodsList:
            break;
        case msgid::kLostItemPageAgain:
            // Asks again for the page and NPC recorded from the last list; the list on display
            // stays until the new one arrives.
            SendLostItemPage(m.CurrentNpcId, m.GoodsPage);
            return true;
        default:
            return false;
    }
    // Must come before the fill, since the Add functions for the buy menu append to the lists they
    // find.
    if (dialogs) dialogs->ResetMerchantGoods();
    m.CurrentNpcId = msg.Recog;
    switch (msg.Ident) {
        case msgid::kGoodsList: AddStandardGoods(m, body); break;
        case msgid::kDetailedGoodsList:
            AddDetailedGoods(m, body);
            m.GoodsDetail = true;
            break;
        case msgid::kMakeGoodsList:
            AddMakeGoods(m, body);
            m.GoodsMake = true;
            break;
        // Only the lost-item list gets here, as the first switch has returned for every other
        // message. It has its own window, so it returns before the buy menu opens.
        default:
            AddLostItems(m, body, form_.CharName);
            if (dialogs) dialogs->OpenLostItemWindow();
            return true;
    }
    if (dialogs) dialogs->OpenBuyMenu();
    return true;
}

bool TNpcArea::NpcSellMessage(const TMessageHeader& msg) {
    TMerchantState& m = merchant_;
    TFrmDlg* dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kSellOpen:
        case msgid::kRepairOpen:
            // Closed first, while the NPC and the mode still belong to the previous window.
            if (dialogs) dialogs->CloseSellDialog();
            m.CurrentNpcId = msg.Recog;
            m.SellDlgMode = msg.Ident == msgid::kSellOpen ? 0 : 1;
            if (dialogs) dialogs->OpenSellDialog();
            return true;
        case msgid::kSellPrice: PriceAnswer(m, texts_, msg.Recog, msg.Recog > 0); return true;
        case msgid::kRepairCost: PriceAnswer(m, texts_, msg.Recog, msg.Recog >= 0); return true;
        case msgid::kSold:
            Replied(m);
            // The gold is set even when no sale record is waiting, unlike for a repair.
            SetGold(actors_, msg.Recog);
            HandOverTaken(reqid::kItemSell);
            return true;
        case msgid::kSellRefused:
            Replied(m);
            HandOverRefused(reqid::kItemSell);
            Box(dialogs, u8"您不能出售此物品.");
            return true;
        case msgid::kBought:
            Replied(m);
            SetGold(actors_, msg.Recog);
            return true;
        case msgid::kBuyRefused: {
            Replied(m);
            static constexpr const char8_t* kReasons[] = {u8"此物品被卖出.", u8"您无法携带更多物品了.",
                                                          u8"您没有足够的钱来购买此物品."};
            // Reasons 1 to 3 pick entries 0 to 2; any other value ends the wait without a box.
            if (msg.Recog >= 1 && msg.Recog <= 3) Box(dialogs, kReasons[msg.Recog - 1]);
            return true;
        }
        case msgid::kRepaired: {
            TNpcHandOver repair;
            // Without a waiting repair the whole answer is ignored, the gold included, because the
            // new durability would have no item to go to.
            if (!m.TakeAnswered(reqid::kItemRepair, repair)) return true;
            Replied(m);
            SetGold(actors_, msg.Recog);
            Repaired(repair, static_cast<uint16_t>(msg.Param), static_cast<uint16_t>(msg.Tag));
            return true;
        }
        case msgid::kRepairRefused:
            Replied(m);
            HandOverRefused(reqid::kItemRepair);
            Box(dialogs, u8"您不能修理此物品.");
            return true;
        case msgid::kMade:
            Replied(m);
            SetGold(actors_, msg.Recog);
            Box(dialogs, u8"您要的物品已经搞好了");
            return true;
        case msgid::kSubmitRefused: Box(dialogs, u8"您不能提交此物品."); return true;
        case msgid::kLostItemRefused: {
            Replied(m);
            // Box checks for missing dialogs itself, but the gold refusal below uses the pointer
            // directly, since its text is joined with the currency name.
            if (!dialogs) return true;
            switch (static_cast<LostItemRefusal>(msg.Recog)) {
                case LostItemRefusal::NoSuchItem: Box(dialogs, u8"物品不存在."); break;
                case LostItemRefusal::BagFull: Box(dialogs, u8"您无法携带更多物品了."); break;
                case LostItemRefusal::NotEnoughGold:
                    dialogs->MessageBox().Show(texts_.CurrencyNames[0] + GbkText(u8"不足."), mbOK);
                    break;
                case LostItemRefusal::MissingItem: Box(dialogs, u8"你缺乏所必需的物品。"); break;
                default: break;
            }
            return true;
        }
        default: return false;
    }
}

bool TNpcArea::NpcStorageMessage(const TMessageHeader& msg, const std::string& body) {
    TMerchantState& m = merchant_;
    TFrmDlg* dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kStorageOpen:
        case msgid::kStorageItems:
            if (dialogs) dialogs->CloseSellDialog();
            if (msg.Ident == msgid::kStorageItems) {
                const bool listed = TakeStorageList(body);
                // Runs after the list is read, because it compares the waiting stores with
                // StorageItems. It runs for a broken list as well: the entries read before the bad
                // record are kept, and their items must not show in a second place.
                StorageListed();
                // A broken list opens no window and leaves the current NPC as it was.
                if (!listed) return true;
            }
            m.CurrentNpcId = msg.Recog;
            if (dialogs) dialogs->Storage().Open(msg.Ident == msgid::kStorageItems);
            return true;
        case msgid::kStored: {
            Replied(m);
            // Stored twice never: an answer without a store waiting adds nothing.
            TNpcHandOver stored;
            // Works on a copy taken out of the records, so the item is still at hand for the
            // storage list after ItemLeaves has removed it from view.
            if (!m.TakeAnswered(reqid::kItemStore, stored)) return true;
            ItemLeaves(stored);
            // A storage list sent between the store and its answer may list the item already.
            const auto listed = std::find_if(m.StorageItems.begin(), m.StorageItems.end(),
                                             [&](const TClientItem& s) { return s.Serial() == stored.Item.Serial(); });
            if (listed == m.StorageItems.end()) m.StorageItems.push_back(stored.Item);
            return true;
        }
        case msgid::kStorageFull:
        case msgid::kStoreRefused:
            Replied(m);
            HandOverRefused(reqid::kItemStore);
            Box(dialogs, msg.Ident == msgid::kStorageFull ? u8"您的仓库已经满了，不能再保管任何东西了." : u8"您不能寄存物品.");
            return true;
        case msgid::kTakenBack: {
            Replied(m);
            // The oldest take-back is answered; the answer itself names the entry, or the carried item is it.
            TNpcHandOver takenBack;
            // Taken before the two forms part, so that the serial form uses up its record too.
            // Otherwise the record would stay and be settled by the next take-back's answer.
            const bool answered = m.TakeAnswered(reqid::kItemTakeBack, takenBack);
            // This form only drops the storage entry; nothing is put into the bag here.
            if (msg.Param == kTakenBySerial) ForgetStoredItem(m, msg.Recog);
            else CarriedTakenBack(m, items_, msg.Recog, answered ? &takenBack : nullptr);
            return true;
        }
        case msgid::kTakeBackRefused:
        case msgid::kTakeBackBagFull:
            Replied(m);
            if (msg.Recog == kTakeBackQuiet) {
                // Must come before HandOverRefused: an item still on the mouse is not shown in its
                // storage cell again, so with the order turned round it would vanish from both
                // places. An item carried from the bag is left alone.
                if (CarriedFromStorage(items_)) ClearCarried(items_);
            } else {
                Box(dialogs, msg.Ident == msgid::kTakeBackBagFull ? u8"您无法携带更多物品了." : u8"您无法取回物品.");
            }
            HandOverRefused(reqid::kItemTakeBack);
            return true;
        default: return false;
    }
}

// Replaces the stored items, and unlike the goods lists splits the body without decoding it as
// text first. Returns false at the first record that gives no item and keeps those before it: if
// the third of five fails, two remain.
bool TNpcArea::TakeStorageList(const std::string& body) {
    auto& stored = merchant_.StorageItems;
    stored.clear();
    for (const std::string& field : SplitAllFields(body, "/")) {
        std::array<uint8_t, kItemRecordSize> record{};
        DecodeBodyBytes(field, record);
        TClientItem item;
        if (!ClientItemFromRecord(record, item)) return false;
        stored.push_back(item);
    }
    return true;
}

void TNpcArea::SendItemBuy(int32_t npcId, const std::string& goodsName, int32_t goodsNumber, int32_t count) {
    // The number is split over two 16-bit header fields, low half first: 0x00012345 goes out as
    // 0x2345 and 1. The unsigned cast keeps the shift from spreading the sign, so -1 becomes
    // 0xFFFF twice. The count keeps only its low 16 bits.
    const uint32_t number = static_cast<uint32_t>(goodsNumber);
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kItemBuy, npcId, static_cast<int32_t>(number & 0xFFFF),
                                             static_cast<int32_t>(number >> 16), count & 0xFFFF,
                                             link_.SessionNumber())) +
                        EncodeBodyText(goodsName),
                    1);
}

void TNpcArea::SendItemListQuery(int32_t npcId, int32_t page) {
    link_.SendRequest(reqid::kItemListQuery, npcId, page, 0, 0);
}

void TNpcArea::SendItemMake(int32_t npcId, const std::string& goodsName) {
    link_.SendFrame(TextRequest(reqid::kItemMake, npcId, 0, goodsName), 1);
}

void TNpcArea::SendLostItemRedeem(int32_t npcId, int32_t number, const std::string& itemName) {
    // The number fills two header fields, and the field where SendItemBuy puts its count is fixed
    // at 1.
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kLostItemRedeem, npcId, number, number, 1, link_.SessionNumber())) +
                        EncodeBodyText(itemName),
                    1);
}

// Used for a page change and by the page-again message, which repeats the last page.
void TNpcArea::SendLostItemPage(int32_t npcId, int32_t page) {
    link_.SendRequest(reqid::kLostItemPage, npcId, page, 0, 0);
}

}  // namespace vq
